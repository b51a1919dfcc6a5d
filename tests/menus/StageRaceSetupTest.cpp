// The race the career's screens set up: the car, its paint, the stage's track and parameter,
// the training rules, the tutorial.
#include <gtest/gtest.h>

#include "career/PlayerData.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "menus/StageRaceSetup.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace menus {
namespace {

using setup::CarModel;
using setup::GameMode;
using Track = setup::TrackInfo::Track;

// Each test gets its own preference store in a fresh folder. The results are read back from the
// static fields of setup::Global and career::PlayerData, so a test sets the fields it depends on
// before it calls StageRaceSetup.
class StageRaceSetupTest : public EngineTest {
protected:
    StageRaceSetupTest() {
        engine::PlayerPrefs::Open(folder / "prefs.db");
        setup::NameManager::Init();
    }
    // The destructor body runs before the folder member is destroyed, so the store is closed while
    // the object that holds its folder still exists.
    ~StageRaceSetupTest() override { engine::PlayerPrefs::Close(); }

    static setup::TrackSelectInfo Stage(Track track, bool reversed, int param) {
        setup::TrackSelectInfo stage;
        stage.track = track;
        stage.isReverse = reversed;
        stage.additionalParam = param;
        return stage;
    }

    TempFolder folder;
};

// The mode follows from the track and the parameter together: parameter 1 gives Duel with two cars
// on Country, Endurance with one car on Monza and BestTime with one car on Canyon.
TEST_F(StageRaceSetupTest, TheChosenCarRacesTheStagesModeWithItsPaint) {
    struct Case {
        int season;
        int car;
        Track track;
        int param;
        CarModel model;
        GameMode mode;
        size_t cars;
    };
    const Case cases[] = {
        {1, 0, Track::Country, 1, CarModel::BMW328iE36, GameMode::Duel, 2},
        {2, 1, Track::Monza, 1, CarModel::AstonMartinV12VantageGT3, GameMode::Endurance, 1},
        {3, 2, Track::Country, 3, CarModel::PlymouthCuda, GameMode::Survival, 4},
        {5, 2, Track::Country, 5, CarModel::R18, GameMode::LapRace3x, 4},
        {4, 0, Track::Canyon, 1, CarModel::Blaze, GameMode::BestTime, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season * 10 + c.car);
        // Only the slot of the chosen car holds 2 and all others hold 0, so a skin of 2 below can
        // only come from the right slot.
        career::PlayerData::lastPlayerCarSkinNums.fill(0);
        career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(
            StageRaceSetup::SkinSlot(c.season, c.car))] = 2;
        // Even seasons race reversed, so both directions are covered: season 2 passes true, season
        // 3 false.
        StageRaceSetup::CarSelected(Stage(c.track, c.season % 2 == 0, c.param), c.season, c.car);
        const setup::RaceData& race = *setup::Global::raceData;
        EXPECT_EQ(setup::Global::playerCarModel, c.model);
        EXPECT_EQ(race.carInfos[0].model, c.model);
        EXPECT_EQ(race.carInfos[0].skin, 2);
        EXPECT_EQ(race.carInfos.size(), c.cars);
        EXPECT_EQ(setup::Global::gameMode, c.mode);
        EXPECT_EQ(race.trackInfo->track, c.track);
        EXPECT_EQ(race.trackInfo->reversed, c.season % 2 == 0);
        EXPECT_EQ(race.trackInfo->additionalParam, c.param);
        EXPECT_EQ(race.trackInfo->lapOverride, -1);
        EXPECT_EQ(career::PlayerData::lastPlayedCarNum, c.car);
        // The assertion guards the dereference below; when it fails, the test returns and the
        // remaining cases do not run.
        ASSERT_TRUE(race.careerStage);
        EXPECT_EQ(race.careerStage->seasonNum, c.season);
    }
}

TEST_F(StageRaceSetupTest, AParameterThatPicksNoModeKeepsTheModeBefore) {
    // The mode is set beforehand because Canyon with parameter 4 writes none. The field of four
    // cars is still built.
    setup::Global::gameMode = GameMode::Findings;
    StageRaceSetup::CarSelected(Stage(Track::Canyon, false, 4), 1, 1);
    EXPECT_EQ(setup::Global::gameMode, GameMode::Findings);
    EXPECT_EQ(setup::Global::raceData->carInfos.size(), 4u);
}

TEST_F(StageRaceSetupTest, ATrainingRaceIsOneLapAgainstThePlayersOwnCar) {
    // The count has to be set before the call, which then yields a lap override of 1 instead of
    // the -1 of the ordinary races above.
    career::PlayerData::trainingRaces = 1;
    StageRaceSetup::CarSelected(Stage(Track::Country, false, 3), 2, 2);
    const setup::RaceData& race = *setup::Global::raceData;
    EXPECT_EQ(race.trackInfo->lapOverride, 1);
    ASSERT_EQ(race.carInfos.size(), 4u);
    // Index 0 is the player's own entry, so the opponents start at 1. Each must have the chosen
    // car's model and some name.
    for (size_t i = 1; i < race.carInfos.size(); ++i) {
        EXPECT_EQ(race.carInfos[i].model, CarModel::DodgeViper) << i;
        EXPECT_FALSE(race.carInfos[i].name.empty());
    }
}

TEST_F(StageRaceSetupTest, TheChosenCarIsRememberedAcrossARestart) {
    StageRaceSetup::CarSelected(Stage(Track::Monza, false, 4), 3, 1);
    engine::PlayerPrefs::Close();
    // The static field outlives the closed store, so it is cleared by hand. After reopening the
    // same file, the 1 can only have come from Load.
    career::PlayerData::lastPlayedCarNum = 0;
    engine::PlayerPrefs::Open(folder / "prefs.db");
    career::PlayerData::Load();
    EXPECT_EQ(career::PlayerData::lastPlayedCarNum, 1);
}

TEST_F(StageRaceSetupTest, TheTutorialIsThePorscheAloneOnMonza) {
    StageRaceSetup::TutorialRace();
    const setup::RaceData& race = *setup::Global::raceData;
    ASSERT_EQ(race.carInfos.size(), 1u);
    EXPECT_EQ(race.carInfos[0].model, CarModel::Porsche911GT3);
    EXPECT_EQ(race.carInfos[0].skin, 1);
    EXPECT_EQ(race.trackInfo->track, Track::Monza);
    EXPECT_FALSE(race.trackInfo->reversed);
    EXPECT_FALSE(race.careerStage);
    EXPECT_TRUE(setup::Global::isTrialRace);
}

// No fixture is needed, as these lookups work without a preference store. Seasons 0 and 6 lie just
// outside the valid 1 to 5 and give an empty result. The slots expected here fit (season - 1) * 3
// + car, so season 5 with car 2 gives 4 * 3 + 2 = 14.
TEST(StageRaceSetupSeasonsTest, EachSeasonHasItsThreeCarsAndItsOwnPaintSlots) {
    EXPECT_EQ((*StageRaceSetup::SeasonCars(4))[1], CarModel::Vice);
    EXPECT_FALSE(StageRaceSetup::SeasonCars(0));
    EXPECT_FALSE(StageRaceSetup::SeasonCars(6));
    EXPECT_EQ(StageRaceSetup::SkinSlot(1, 0), 0);
    EXPECT_EQ(StageRaceSetup::SkinSlot(2, 0), 3);
    EXPECT_EQ(StageRaceSetup::SkinSlot(5, 2), 14);
}

}  // namespace
}  // namespace menus
