// Scoring a finished race against the stage's thresholds: the cups, the prize, the stored cup
// record that only rises and the cup total that follows it, the tutorial race's prize.
#include "hud/StageScore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "career/StageCupRecord.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "rig/ModeRaceRig.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace hud {
namespace {

using race::ResultComparison;
using setup::GameMode;
using setup::Global;

// The thresholds stand in the order gold, silver, bronze, and the first one that holds gives 3, 2
// or 1 cups; if none holds the result is 0. With AtLeast, 1499 against {1500, 1000, 500} misses
// the first and meets the second, so it wins 2. The order matters: a value good enough for gold
// also meets the easier thresholds of AtLeast and AtMost.
TEST(StageScoreCupsTest, TheFirstThresholdThatHoldsDecidesGoldFirst) {
    struct Case {
        ResultComparison comparison;
        int value;
        std::array<int, 3> thresholds;
        int cups;
    };
    const Case cases[] = {
        {ResultComparison::AtLeast, 3, {3, 2, 1}, 3},
        {ResultComparison::AtLeast, 2, {3, 2, 1}, 2},
        {ResultComparison::AtLeast, 0, {3, 2, 1}, 0},
        {ResultComparison::AtLeast, 1499, {1500, 1000, 500}, 2},
        {ResultComparison::AtMost, 40, {40, 60, 90}, 3},
        {ResultComparison::AtMost, 41, {40, 60, 90}, 2},
        {ResultComparison::AtMost, 90, {40, 60, 90}, 1},
        {ResultComparison::AtMost, 91, {40, 60, 90}, 0},
        // A finishing position counts exactly: fourth wins nothing.
        {ResultComparison::Exactly, 1, {1, 2, 3}, 3},
        {ResultComparison::Exactly, 2, {1, 2, 3}, 2},
        {ResultComparison::Exactly, 3, {1, 2, 3}, 1},
        {ResultComparison::Exactly, 4, {1, 2, 3}, 0},
        {ResultComparison::Exactly, 0, {1, 2, 3}, 0},
        {ResultComparison::None, 5, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageScore::CupsFor(c.comparison, c.value, c.thresholds), c.cups)
            << "value " << c.value << " against " << c.thresholds[0];
    }
}

// The bronze amount is the unit: 760 on this stage, twice that for silver and three times for
// gold. No cup is paid like one cup, so a finished stage race still earns something.
TEST(StageScoreCupsTest, PrizesComeFromTheStageTablesWithNoCupPayingBronze) {
    EXPECT_EQ(StageScore::Prize(3, 7, 3), 2280);
    EXPECT_EQ(StageScore::Prize(3, 7, 2), 1520);
    EXPECT_EQ(StageScore::Prize(3, 7, 1), 760);
    EXPECT_EQ(StageScore::Prize(3, 7, 0), 760);
    EXPECT_EQ(StageScore::Prize(5, 9, 3), 230400);
    EXPECT_EQ(StageScore::Prize(1, 0, 2), 200);
    // Outside the career's tables nothing is paid.
    EXPECT_EQ(StageScore::Prize(6, 0, 3), 0);
    // Stage indexes start at 0, so 10 is the first one past a season of ten stages.
    EXPECT_EQ(StageScore::Prize(1, 10, 3), 0);
}

// A stage race of a mode, its state as the mode left it at the player's finish, on a store.
class StageScoreTest : public EngineTest {
protected:
    StageScoreTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::PlayerPrefs::Open(file);
    }
    ~StageScoreTest() override { engine::PlayerPrefs::Close(); }

    // ManageScorePrize takes no argument and reads the race from shared state, so the caller has
    // to keep the returned rig alive until the scoring is done. The season and stage are set
    // separately, since the rig is only told the mode, the cars and one further number.
    std::unique_ptr<ModeRaceRig> Race(GameMode mode, int cars, int season, int stage) {
        auto rig = std::make_unique<ModeRaceRig>(mode, cars, 4);
        Global::raceData->careerStage = setup::CareerStage{season, stage};
        return rig;
    }

    TempFolder folder;
    // Must stay below folder: members are initialised in the order they are declared, and this
    // path is built from that one. It is kept as a member so that a test can open the same file a
    // second time.
    const std::filesystem::path file = folder / "prefs.db";
};

// Each row puts the race into the state its mode leaves at the finish, then checks the whole
// chain: the measured value, the cups it wins, the money, the running totals and the stored
// record.
TEST_F(StageScoreTest, EachModeIsScoredByItsResultAgainstItsStage) {
    struct Case {
        const char* name;
        GameMode mode;
        int cars;
        int season;
        int stage;
        std::function<void(ModeRaceRig&)> finish;
        int value;
        int cups;
        int prize;
    };
    const Case cases[] = {
        {"duel two firsts", GameMode::Duel, 2, 1, 0,
         [](ModeRaceRig& r) { r.mode->firstPassed = 2; }, 2, 2, 200},
        {"duel none first", GameMode::Duel, 2, 1, 0,
         [](ModeRaceRig& r) { r.mode->firstPassed = 0; }, 0, 0, 100},
        {"endurance", GameMode::Endurance, 1, 1, 1,
         [](ModeRaceRig& r) { r.mode->traveledDistance = 999; }, 999, 1, 40},
        {"domination lead", GameMode::Domination, 2, 1, 2,
         [](ModeRaceRig& r) {
             // The score is the player's lead: 25.9 - 3.0 = 22.9 s, cut to 22.
             r.mode->timeAsFirst = 25.9f;
             r.mode->timeOponentFirst = 3.0f;
         },
         22, 2, 200},
        {"domination behind", GameMode::Domination, 2, 1, 2,
         [](ModeRaceRig& r) {
             // The difference would be -7 s, but a player who is behind scores 0 rather than a
             // negative lead.
             r.mode->timeAsFirst = 3.0f;
             r.mode->timeOponentFirst = 10.0f;
         },
         0, 0, 100},
        {"best speed", GameMode::BestSpeed, 1, 1, 3,
         [](ModeRaceRig& r) { r.mode->bestSpeedPassVal = 150; }, 150, 2, 140},
        {"survival not leading", GameMode::Survival, 4, 1, 4,
         [](ModeRaceRig& r) {
             // Three cars are out, yet the value is 2 because the player is not first in the
             // standings. The next row has the same count with the player leading and scores the
             // full 3.
             r.mode->eliminatedPlayers = 3;
             r.SetStandings({2, 1, 3, 4});
         },
         2, 2, 200},
        {"survival leading", GameMode::Survival, 4, 1, 4,
         [](ModeRaceRig& r) {
             r.mode->eliminatedPlayers = 3;
             r.SetStandings({1, 2, 3, 4});
         },
         3, 3, 300},
        {"findings", GameMode::Findings, 1, 1, 5,
         [](ModeRaceRig& r) { r.mode->collectedFindings = 2; }, 2, 1, 100},
        {"best time", GameMode::BestTime, 1, 1, 6, [](ModeRaceRig&) { race::Timer::time = 40.9f; },
         40, 3, 120},
        {"overtake", GameMode::Overtake, 4, 3, 7,
         [](ModeRaceRig&) {
             // The value is the time used, not the time left: 120 - 70.5 = 49.5 s, which counts as
             // 50. The best time above goes the other way, with 40.9 s counting as 40.
             race::Timer::timeLimit = 120.0f;
             race::Timer::timeLeft = 70.5f;
         },
         50, 3, 2280},
        {"king of the hill", GameMode::KingOfTheHill, 4, 1, 8,
         [](ModeRaceRig& r) {
             // The first entry is the player's. A rival's 20 points are more, but the 16 are
             // measured only against the stage's thresholds and win 2 cups.
             r.mode->kothPoints = {16, 20, 14, 10};
         },
         16, 2, 200},
        {"three laps won", GameMode::LapRace3x, 4, 1, 9,
         [](ModeRaceRig& r) {
             r.SetStandings({1, 2, 3, 4});
         },
         1, 3, 900},
        {"three laps third", GameMode::LapRace3x, 4, 1, 9,
         [](ModeRaceRig& r) {
             // The first entry is the player's place, so this race was finished third, which is
             // worth one cup.
             r.SetStandings({3, 1, 2, 4});
         },
         3, 1, 300},
        {"three laps fourth", GameMode::LapRace3x, 4, 1, 9,
         [](ModeRaceRig& r) {
             r.SetStandings({4, 1, 2, 3});
         },
         4, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share stages, and a stored record never falls. The first duel row leaves 2 cups on
        // season 1, stage 0, so without this the second row would read 2 where it expects 0.
        engine::PlayerPrefs::DeleteAll();
        // These totals live in memory as well as in the store, so wiping the store alone would
        // leave the last row's sums in them.
        Global::goldCount = Global::cupCount = 0;
        const auto rig = Race(c.mode, c.cars, c.season, c.stage);
        c.finish(*rig);
        const RaceScore score = StageScore::ManageScorePrize();
        EXPECT_TRUE(score.scored);
        ASSERT_TRUE(score.value);
        EXPECT_EQ(*score.value, c.value);
        EXPECT_EQ(score.cupsWon, c.cups);
        EXPECT_EQ(score.prize, c.prize);
        EXPECT_EQ(Global::goldCount, c.prize);
        // With no earlier record the total rises by exactly the cups won, which is why it can be
        // compared directly.
        EXPECT_EQ(Global::cupCount, c.cups);
        EXPECT_EQ(career::StageCupRecord::GetCupStatus(c.season, c.stage), c.cups);
    }
}

// With no mode there is nothing to measure, so the value is empty instead of 0. The prize is still
// the stage's amount for no cup.
TEST_F(StageScoreTest, ARaceWithoutAModeWinsNoCupAndPaysTheBronzeAmount) {
    const auto rig = Race(GameMode::None, 4, 2, 3);
    const RaceScore score = StageScore::ManageScorePrize();
    EXPECT_FALSE(score.value);
    EXPECT_EQ(score.cupsWon, 0);
    EXPECT_EQ(score.prize, 280);
    EXPECT_EQ(Global::goldCount, 280);
}

TEST_F(StageScoreTest, TheRecordOnlyRisesWhileEveryRaceStillPays) {
    const auto rig = Race(GameMode::Duel, 2, 1, 0);
    // Another stage's cups stay in the total throughout.
    career::StageCupRecord::Raise(1, 1, 2);
    // Set by hand to match the 2 cups just recorded, so that the total and the records agree
    // before the first race.
    Global::cupCount = 2;
    // Scores the same race again with another result. Only the count of first passes changes, so
    // any difference comes from that and from the stored record.
    const auto race = [&](int firstPassed) {
        rig->mode->firstPassed = firstPassed;
        return StageScore::ManageScorePrize();
    };

    const RaceScore bronze = race(1);
    EXPECT_EQ(bronze.recordBefore, 0);
    EXPECT_EQ(bronze.recordAfter, 1);
    // 2 cups from the other stage plus the first one here.
    EXPECT_EQ(Global::cupCount, 3);
    // Bronze to gold: two cups more, not three.
    const RaceScore gold = race(3);
    EXPECT_EQ(gold.recordBefore, 1);
    EXPECT_EQ(gold.recordAfter, 3);
    EXPECT_EQ(gold.cupsAfter - gold.cupsBefore, 2);
    EXPECT_EQ(Global::cupCount, 5);
    // A worse result is paid its own prize and leaves the record and the total.
    const int goldBefore = Global::goldCount;
    const RaceScore silver = race(2);
    EXPECT_EQ(silver.cupsWon, 2);
    EXPECT_EQ(silver.prize, 200);
    EXPECT_EQ(Global::goldCount, goldBefore + 200);
    EXPECT_EQ(silver.recordAfter, 3);
    EXPECT_EQ(Global::cupCount, 5);
    EXPECT_EQ(career::StageCupRecord::GetCupStatus(1, 0), 3);

    // Money, record and total are on disk together.
    const auto disk = engine::PreferenceStore::Open(file);
    EXPECT_EQ(disk->GetInt("GoldCount"), Global::goldCount);
    EXPECT_EQ(disk->GetInt("CupCount"), 5);
    EXPECT_EQ(disk->GetInt("Season1Stage0Cup"), 3);
}

TEST_F(StageScoreTest, TheTutorialRacePaysAHundredAndTouchesNoRecord) {
    const auto rig = Race(GameMode::Duel, 1, 1, 0);
    // On this same stage three first passes win gold in a career race, so a result of no cups
    // shows that the trial flag outranks the score.
    rig->mode->firstPassed = 3;
    Global::isTrialRace = true;
    Global::cupCount = 4;
    const RaceScore score = StageScore::ManageScorePrize();
    EXPECT_TRUE(score.tutorial);
    EXPECT_EQ(score.prize, 100);
    EXPECT_EQ(score.cupsWon, 0);
    EXPECT_EQ(Global::goldCount, 100);
    EXPECT_EQ(Global::cupCount, 4);
    // The key must be absent, not merely 0: the tutorial writes nothing for the stage.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Season1Stage0Cup"));
}

TEST_F(StageScoreTest, ARaceOutsideTheCareerIsNotScored) {
    const auto rig = Race(GameMode::Duel, 2, 1, 0);
    // An empty career stage is what marks a race outside the career. The good result set below
    // must then neither pay nor leave a record.
    Global::raceData->careerStage.reset();
    rig->mode->firstPassed = 3;
    const RaceScore score = StageScore::ManageScorePrize();
    EXPECT_FALSE(score.scored);
    EXPECT_EQ(Global::goldCount, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Season1Stage0Cup"));
}

TEST_F(StageScoreTest, TheResultIsTheOneOfThePlayersFinishNotOfTheLaterClock) {
    const auto rig = Race(GameMode::BestTime, 1, 1, 6);
    race::Timer::time = 40.9f;
    // The finish of car 0, the player, fixes the result in playerResultValue, here 40.9 cut to 40.
    rig->control->RaceFinished(0);
    ASSERT_TRUE(rig->control->playerResultValue);
    EXPECT_EQ(*rig->control->playerResultValue, 40);
    // The clock runs on for the second before the results screen opens.
    race::Timer::time = 41.8f;
    const RaceScore score = StageScore::ManageScorePrize();
    EXPECT_EQ(score.value, 40);
    EXPECT_EQ(score.cupsWon, 3);
}

}  // namespace
}  // namespace hud
