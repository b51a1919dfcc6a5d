/*
 * Checks how launch options become the race to be run. The tests fill a LaunchOptions, pass it to
 * RaceSetup::Apply, and read the outcome from shared state: the game mode and race data in
 * setup::Global, and the training count in career::PlayerData. Because that state is static,
 * expectations are read right after the Apply they belong to, before the next case overwrites
 * them. The ghost test also goes through stored preferences, which it keeps in a temporary folder.
 */
#include "app/RaceSetup.h"

#include <gtest/gtest.h>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "engine/platform/PlayerPrefs.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace app {
namespace {

using setup::GameMode;
using Track = setup::TrackInfo::Track;

class RaceSetupTest : public EngineTest {
protected:
    // gtest builds a new fixture for each test, so the names are initialised before any Apply in
    // it.
    RaceSetupTest() { setup::NameManager::Init(); }

    // Headless by default, so a stored ghost option cannot change the race; the ghost test
    // overrides this per case.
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
    // A parameter has meaning only together with its track: 1 is a duel on Country, Endurance on
    // Monza and BestTime on Canyon.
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
        options.param = c.param;
        RaceSetup::Apply(options);
        const std::string what =
            std::string(setup::TrackInfo::TrackName(c.track)) + " stage " + std::to_string(c.param);
        // Must be an ASSERT, since the lines below dereference raceData; a failure ends the test
        // and skips the remaining cases.
        ASSERT_TRUE(setup::Global::raceData) << what;
        EXPECT_EQ(setup::Global::gameMode, c.mode) << what;
        EXPECT_EQ(setup::Global::raceData->carInfos.size(), c.cars) << what;
        EXPECT_EQ(setup::Global::raceData->trackInfo->track, c.track) << what;
        EXPECT_EQ(setup::Global::raceData->trackInfo->additionalParam, c.param) << what;
    }
}

TEST_F(RaceSetupTest, AModeGivenByNameRacesAsTheStageThatHasIt) {
    LaunchOptions options = Race(Track::Country);
    // Only the mode is given, no parameter. Apply has to find the stage by itself: Domination on
    // Country is stage 2, hence the parameter 2 and the two cars expected below.
    options.mode = GameMode::Domination;
    options.reversed = true;
    RaceSetup::Apply(options);
    EXPECT_EQ(setup::Global::gameMode, GameMode::Domination);
    EXPECT_EQ(setup::Global::raceData->trackInfo->additionalParam, 2);
    EXPECT_TRUE(setup::Global::raceData->trackInfo->reversed);
    // The direction is kept in two places, the track info and this global, and they must agree.
    EXPECT_TRUE(setup::Global::isCurrTrackReversed);
    EXPECT_EQ(setup::Global::raceData->carInfos.size(), 2u);
}

TEST_F(RaceSetupTest, TheOpponentsCarAndSkinAreTheCarSelectionsAndAStageOnlyLowersTheCount) {
    struct Case {
        Track track;
        std::optional<int> param;
        int opponents;
        size_t cars;
    };
    // The car count is the smaller of opponents plus one and the stage's own count. A duel with 3
    // opponents asked gives min(4, 2) = 2 cars; Survival with 1 asked gives min(2, 4) = 2.
    const Case cases[] = {
        {Track::Test, std::nullopt, 0, 1}, {Track::Test, std::nullopt, 2, 3},
        {Track::Monza, 1, 3, 1},    // Endurance is raced alone
        {Track::Country, 1, 3, 2},  // a duel
        {Track::Country, 3, 1, 2},  // Survival's four cars do not add opponents
        {Track::Desert, 2, 2, 3},          {Track::Desert, 4, 2, 1},
    };
    for (const Case& c : cases) {
        LaunchOptions options = Race(c.track);
        options.param = c.param;
        options.opponents = c.opponents;
        options.car = setup::CarModel::DodgeViper;
        options.skin = 2;
        RaceSetup::Apply(options);
        const auto& cars = setup::Global::raceData->carInfos;
        SCOPED_TRACE(std::string(setup::TrackInfo::TrackName(c.track)) + " with " +
                     std::to_string(c.opponents) + " opponents");
        // Guards the indexing below; the player is always at index 0 and the opponents follow.
        ASSERT_EQ(cars.size(), c.cars);
        EXPECT_EQ(cars[0].name, "You");
        EXPECT_EQ(cars[0].model, setup::CarModel::DodgeViper);
        EXPECT_EQ(cars[0].skin, 2);
        for (size_t i = 1; i < cars.size(); ++i) {
            EXPECT_FALSE(cars[i].name.empty()) << "opponent " << i << " has no name";
        }
        EXPECT_EQ(setup::Global::raceData->trackInfo->lapOverride, -1);
        EXPECT_EQ(career::PlayerData::trainingRaces, 0);
    }
}

TEST_F(RaceSetupTest, ATrainingRaceHasOneLapAndEveryOpponentInThePlayersCar) {
    LaunchOptions options = Race(Track::Canyon);
    options.car = setup::CarModel::NissanSkyline;
    options.skin = 3;
    options.training = true;
    RaceSetup::Apply(options);
    EXPECT_EQ(career::PlayerData::trainingRaces, 1);
    EXPECT_EQ(setup::Global::raceData->trackInfo->lapOverride, 1);
    const auto& cars = setup::Global::raceData->carInfos;
    ASSERT_EQ(cars.size(), 4u);
    EXPECT_EQ(cars[0].skin, 3);
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].model, setup::CarModel::NissanSkyline) << i;
        // Opponents take their index as skin, whatever the player chose: here the skins run 3, 1,
        // 2, 3, so the last opponent matches the player.
        if (i > 0) {
            EXPECT_EQ(cars[i].skin, static_cast<int>(i)) << i;
        }
    }

    // The next race without it has no training race left.
    options.training = false;
    // Same options apart from the flag: Apply must bring the count back from 1 to 0, not just
    // leave it alone.
    RaceSetup::Apply(options);
    EXPECT_EQ(career::PlayerData::trainingRaces, 0);
}

TEST_F(RaceSetupTest, TheGhostRacesWhenAskedOrInTheWindowWhenTheOptionIsOn) {
    const TempFolder folder;
    // Opened before any option is set, so that the writes below land in the temporary file.
    engine::PlayerPrefs::Open(folder / "prefs.db");
    struct Case {
        bool optionOn;
        bool headless;
        bool ghostFlag;
        bool ghost;
    };
    // The ghost races if the flag is given, or if the option is on and the race is not headless.
    // With the option on and no flag, headless gives none and the window gives one.
    for (const Case& c : {Case{false, true, false, false}, Case{false, true, true, true},
                          Case{true, true, false, false}, Case{false, false, false, false},
                          Case{true, false, false, true}, Case{false, false, true, true}}) {
        career::Options::SetGhostEnabled(c.optionOn);
        EXPECT_EQ(career::Options::GhostEnabled(), c.optionOn);
        LaunchOptions options = Race(Track::Monza);
        options.headless = c.headless;
        options.ghost = c.ghostFlag;
        RaceSetup::Apply(options);
        EXPECT_EQ(setup::Global::raceData->ghost, c.ghost)
            << "option " << c.optionOn << ", headless " << c.headless << ", --ghost "
            << c.ghostFlag;
    }
    // The switch is a stored preference.
    career::Options::SetGhostEnabled(true);
    // The loop ends with the option off, so the 1 read after reopening can only come from the last
    // write having reached the file. The literal key pins the stored name too: renaming it would
    // lose players' saved choice.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder / "prefs.db");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GhostEnabled"), 1);
    EXPECT_TRUE(career::Options::GhostEnabled());
    engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace app
