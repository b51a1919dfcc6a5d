#include "app/RaceSetup.h"

#include <gtest/gtest.h>

#include "race/Global.h"
#include "race/NameManager.h"
#include "support/EngineTest.h"

namespace app {
namespace {

using race::GameMode;
using Track = race::TrackInfo::Track;

class RaceSetupTest : public EngineTest {
protected:
    RaceSetupTest() { race::NameManager::Init(); }

    static LaunchOptions Race(Track track) {
        LaunchOptions options;
        options.headless = true;
        options.track = track;
        return options;
    }
};

TEST_F(RaceSetupTest, AStageParameterPicksTheModeAndTheCarsOfItsTrack) {
    struct Case {
        Track track;
        int param;
        GameMode mode;
        size_t cars;
    };
    const Case cases[] = {
        {Track::Country, 1, GameMode::Duel, 2},
        {Track::Country, 2, GameMode::Domination, 2},
        {Track::Country, 3, GameMode::Survival, 4},
        {Track::Country, 4, GameMode::Overtake, 4},
        {Track::Country, 5, GameMode::LapRace3x, 4},
        {Track::Monza, 1, GameMode::Endurance, 1},
        {Track::Monza, 2, GameMode::BestSpeed, 1},
        {Track::Monza, 3, GameMode::Findings, 1},
        {Track::Monza, 4, GameMode::KingOfTheHill, 4},
        {Track::Monza, 5, GameMode::None, 4},
        {Track::Canyon, 1, GameMode::BestTime, 1},
        {Track::Canyon, 4, GameMode::None, 4},
        {Track::Test, 1, GameMode::None, 4},
        // On the Desert the parameter is the course; course 4 is raced alone.
        {Track::Desert, 2, GameMode::None, 4},
        {Track::Desert, 4, GameMode::None, 1},
    };
    for (const Case& c : cases) {
        LaunchOptions options = Race(c.track);
        options.stage = c.param;
        RaceSetup::Apply(options);
        const std::string what =
            std::string(race::TrackInfo::TrackName(c.track)) + " stage " + std::to_string(c.param);
        ASSERT_TRUE(race::Global::raceData) << what;
        EXPECT_EQ(race::Global::gameMode, c.mode) << what;
        EXPECT_EQ(race::Global::raceData->carInfos.size(), c.cars) << what;
        EXPECT_EQ(race::Global::raceData->trackInfo->track, c.track) << what;
        EXPECT_EQ(race::Global::raceData->trackInfo->additionalParam, c.param) << what;
    }
}

TEST_F(RaceSetupTest, AModeGivenByNameRacesAsTheStageThatHasIt) {
    LaunchOptions options = Race(Track::Country);
    options.mode = GameMode::Domination;
    options.reversed = true;
    RaceSetup::Apply(options);
    EXPECT_EQ(race::Global::gameMode, GameMode::Domination);
    EXPECT_EQ(race::Global::raceData->trackInfo->additionalParam, 2);
    EXPECT_TRUE(race::Global::raceData->trackInfo->reversed);
    EXPECT_TRUE(race::Global::isCurrTrackReversed);
    EXPECT_EQ(race::Global::raceData->carInfos.size(), 2u);

    // A mode no stage of the track has keeps its car count and no parameter.
    options = Race(Track::Test);
    options.mode = GameMode::Survival;
    RaceSetup::Apply(options);
    EXPECT_EQ(race::Global::gameMode, GameMode::Survival);
    EXPECT_EQ(race::Global::raceData->trackInfo->additionalParam, 0);
    EXPECT_EQ(race::Global::raceData->carInfos.size(), 4u);
}

TEST_F(RaceSetupTest, TheCarCountOverridesTheModesAndThePlayerStaysFirst) {
    LaunchOptions options = Race(Track::Monza);
    options.stage = 1;  // Endurance, raced alone
    options.cars = 3;
    RaceSetup::Apply(options);
    const auto& cars = race::Global::raceData->carInfos;
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0].name, "You");
    for (size_t i = 1; i < cars.size(); ++i) {
        EXPECT_FALSE(cars[i].name.empty()) << "opponent " << i << " has no name";
    }
}

}  // namespace
}  // namespace app
