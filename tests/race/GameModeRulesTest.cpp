// The scoring rules of the game modes, pass by pass and frame by frame.
#include <numeric>
#include <utility>

#include "ModeRulesFixture.h"
#include "career/PlayerData.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "race/FindingBack.h"
#include "race/TrackCheckpoint.h"
#include "race/TrainingRaceCountDisplay.h"
#include "race/modes/BestSpeedRules.h"

namespace race {
namespace {

using Pass = std::pair<int, int>;  // car id, checkpoint

// Names the parameterised test instances. The enum value is the index, so the table has to keep
// the enum's order and grow with it.
std::string ModeName(setup::GameMode mode) {
    static const char* const kNames[] = {"None",      "Duel",          "Endurance", "Domination",
                                         "BestSpeed", "Survival",      "Findings",  "BestTime",
                                         "Overtake",  "KingOfTheHill", "LapRace3x"};
    return kNames[static_cast<int>(mode)];
}

// A sequence of passes and the score it leaves. In the expected lines each car has its place
// counted from 0, its name and its result, with " | " between cars and "[player]" after the
// player's name.
struct DuelCase {
    const char* name;
    std::vector<Pass> passes;
    int firstPassed;
    int opFirstPassed;
    // Empty while the duel goes on.
    std::string lines;
};

class DuelTest : public ModeRulesTest, public testing::WithParamInterface<DuelCase> {};

TEST_P(DuelTest, FirstToEachCheckpointScoresAndTheThirdDecides) {
    const DuelCase& c = GetParam();
    Build(setup::GameMode::Duel, 2, 3);
    for (auto [car, checkpoint] : c.passes) {
        Pass(car, checkpoint);
    }
    // Car 0 is the player and car 1 the opponent. In the first case the opponent is first at
    // checkpoints 0 and 1, the player only at 2. That makes 1 to 2, so the player's line starts
    // with place 1 and the opponent's with 0.
    EXPECT_EQ(mode->firstPassed, c.firstPassed);
    EXPECT_EQ(mode->opFirstPassed, c.opFirstPassed);
    EXPECT_EQ(Text(ui->firstPassed_duel), std::to_string(c.firstPassed));
    EXPECT_EQ(Lines(), c.lines);
}

// The third case never reaches checkpoint 2: the player's repeat and the opponent's late pass of
// checkpoint 0 add nothing, the score stands at 1 to 1 and no lines appear. The last case shows
// that the deciding pass may come from either car and may skip a checkpoint.
INSTANTIATE_TEST_SUITE_P(
    Passes, DuelTest,
    testing::Values(
        DuelCase{"OpponentTakesTwoPlayerTheLast",
                 {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {0, 2}},
                 1,
                 2,
                 "1 You [player] 1 | 0 Ann 2"},
        DuelCase{"PlayerTakesAll",
                 {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
                 3,
                 0,
                 "0 You [player] 3 | 1 Ann 0"},
        DuelCase{"APassedCheckpointCountsForNobody", {{0, 0}, {0, 0}, {1, 0}, {1, 1}}, 1, 1, ""},
        DuelCase{"OpponentAtTheThirdEndsItForBoth",
                 {{0, 0}, {0, 1}, {1, 2}},
                 2,
                 1,
                 "0 You [player] 2 | 1 Ann 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeRulesTest, DuelTakesTheLapsAwayFromTheTrackCheckpoints) {
    EXPECT_EQ(TrackCheckpoint::PassedEvent.Count(), 0);
    Build(setup::GameMode::Duel, 2, 3);
    // With no listener on the track's own event, the pass below cannot advance the player's lap
    // progress, which stays at checkpoint 0.
    EXPECT_EQ(TrackCheckpoint::PassedEvent.Count(), 0);
    Pass(0, 0);
    EXPECT_EQ(track->playerProgresses[0].currentCheckpointNum, 0);
}

// Standings are indexed by car id and count from 1: {4, 1, 2, 3} puts car 0 last and car 1 in the
// lead. Each step sets the standings before its passes, since the points depend on them.
struct KothCase {
    const char* name;
    // Standings, then the passes made with them.
    std::vector<std::pair<std::vector<int>, std::vector<Pass>>> steps;
    std::array<int, 4> points;
    std::vector<std::string> rows;  // "name points" by HUD row
    std::string closing;            // lines when the player finishes
};

class KingOfTheHillTest : public ModeRulesTest, public testing::WithParamInterface<KothCase> {};

TEST_P(KingOfTheHillTest, PointsByStandingAndTheClosingSharesOutSixty) {
    const KothCase& c = GetParam();
    Build(setup::GameMode::KingOfTheHill, 4, 3);
    for (const auto& [standings, passes] : c.steps) {
        SetStandings(standings);
        for (auto [car, checkpoint] : passes) {
            Pass(car, checkpoint);
        }
    }
    // A pass is worth 4 minus the car's standing, once per car and checkpoint. In the last case
    // the player leads at three checkpoints for 9, car 1 is second at two for 4, and car 2 is
    // third at one for 1.
    EXPECT_EQ(mode->kothPoints, c.points);
    for (size_t row = 0; row < c.rows.size(); ++row) {
        EXPECT_EQ(ui->playerName_Koth[row]->text() + " " + ui->playerPoints_Koth[row]->text(),
                  c.rows[row])
            << "row " << row;
    }
    control->RaceFinished(0);
    // The player keeps its points and the others are raised until the four add up to 60. From {3,
    // 2, 1, 0}, 54 points are missing, so the three rivals get 18 each: 20, 19 and 18. From {0, 3,
    // 2, 0}, 55 are missing; the odd point lands on Bob, giving 21, 21 and 18.
    EXPECT_EQ(std::accumulate(mode->kothPoints.begin(), mode->kothPoints.end(), 0), 60);
    // A place is the number of cars with more points, so equal scores share one: at 21 each, Ann
    // and Bob both have place 0 and Cid follows with 2.
    EXPECT_EQ(Lines(), c.closing);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, KingOfTheHillTest,
    testing::Values(KothCase{"FourthGainsNothing",
                             {{{1, 2, 3, 4}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
                             {3, 2, 1, 0},
                             {"You 3", "Ann 2", "Bob 1", "Cid 0"},
                             "3 You [player] 3 | 0 Ann 20 | 1 Bob 19 | 2 Cid 18"},
                    KothCase{"EachCarCountsOncePerCheckpoint",
                             {{{4, 1, 2, 3}, {{1, 0}, {1, 0}, {1, 0}, {2, 1}, {0, 1}}}},
                             {0, 3, 2, 0},
                             // Row 2 keeps what the pass of car 2 wrote there.
                             {"Ann 3", "Bob 2", "Bob 2", "Cid 0"},
                             "3 You [player] 0 | 0 Ann 21 | 0 Bob 21 | 2 Cid 18"},
                    KothCase{"PlayerLeadingEveryCheckpoint",
                             {{{1, 2, 3, 4}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {2, 2}}}},
                             {9, 4, 1, 0},
                             {"You 9", "Ann 4", "Bob 1", "Cid 0"},
                             "3 You [player] 9 | 0 Ann 19 | 1 Bob 17 | 2 Cid 15"}),
    [](const auto& info) { return std::string(info.param.name); });

// With three cars the fourth row has no driver and its name stays empty.
TEST_F(ModeRulesTest, KingOfTheHillRowsShowTheDriversBeforeAnyPoints) {
    Build(setup::GameMode::KingOfTheHill, 3, 1);
    EXPECT_EQ(ui->playerName_Koth[0]->text(), "You");
    EXPECT_EQ(ui->playerName_Koth[2]->text(), "Bob");
    EXPECT_EQ(ui->playerName_Koth[3]->text(), "");
}

// An elimination is set off by the car just ahead of the last one, that is by a pass at standing
// last - 1. With last at 4 only the third car's pass counts; afterwards last is 3 and it is the
// second car's turn.
TEST_F(ModeRulesTest, SurvivalEliminatesTheLastWhenTheCarAheadOfItPasses) {
    Build(setup::GameMode::Survival, 4, 2);
    SetStandings({1, 2, 3, 4});
    Pass(0, 0);  // the leader passing changes nothing
    Pass(1, 0);
    EXPECT_EQ(mode->eliminatedPlayers, 0);

    Pass(2, 1);  // third place: the fourth is out
    EXPECT_FALSE(CarActive(3));
    EXPECT_EQ(mode->last, 3);
    EXPECT_EQ(mode->eliminatedPlayers, 1);
    EXPECT_TRUE(ui->eliminatedPlayer_Survival->activeSelf());
    EXPECT_EQ(Text(ui->eliminatedPlayer_Survival), "Cid 已被淘汰");
    EXPECT_EQ(Lines(), "");

    // The message goes after 4 s of game time.
    RunFrames(150);
    // A frame advances game time by 1/60 * 1.5 = 0.025 s, the same factors as in the Domination
    // test below. So 150 frames reach 3.75 s, with the message still up, and 20 more reach 4.25 s.
    EXPECT_TRUE(ui->eliminatedPlayer_Survival->activeSelf());
    RunFrames(20);
    EXPECT_FALSE(ui->eliminatedPlayer_Survival->activeSelf());
}

// One step is one pass that eliminates a car; the standings come first because they pick both the
// car that triggers it and the car that goes out.
struct SurvivalEndCase {
    const char* name;
    std::vector<std::pair<std::vector<int>, int>> steps;  // standings, passing car
    std::string lines;
};

class SurvivalEndTest : public ModeRulesTest,
                        public testing::WithParamInterface<SurvivalEndCase> {};

TEST_P(SurvivalEndTest, EndsWithEveryCarsLine) {
    Build(setup::GameMode::Survival, 4, 1);
    for (const auto& [standings, car] : GetParam().steps) {
        SetStandings(standings);
        Pass(car, 0);
    }
    // The places in the lines are the last standings less one: {4, 1, 3, 2} gives 3, 0, 2 and 1.
    EXPECT_EQ(Lines(), GetParam().lines);
    EXPECT_TRUE(control->survivalPlayerFinished);
    // The ending drops the subscription and switches off every car, the winner's included, so no
    // further pass can eliminate anyone.
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(CarActive(i)) << i;
    }
    // Later finishes are ignored.
    control->RaceFinished(2);
    EXPECT_EQ(Lines(), GetParam().lines);
}

// In the first case car 2 passes at standing 3 and the player, fourth, is out; that ends the mode
// with the leader as winner. In the second, last runs from 4 down to 2: car 2 at third puts out
// car 3, car 2 at second puts out car 1, and the player in the lead puts out car 2.
INSTANTIATE_TEST_SUITE_P(
    Eliminations, SurvivalEndTest,
    testing::Values(SurvivalEndCase{"PlayerOutEndsAtOnce",
                                    {{{4, 1, 3, 2}, 2}},
                                    "3 You [player] Eliminated | 0 Ann Winner | 2 Bob Eliminated | "
                                    "1 Cid Eliminated"},
                    SurvivalEndCase{"ThreeOut",
                                    {{{1, 2, 3, 4}, 2}, {{1, 3, 2, 4}, 2}, {{1, 4, 2, 3}, 0}},
                                    "0 You [player] Winner | 3 Ann Eliminated | 1 Bob Eliminated | "
                                    "2 Cid Eliminated"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number of findings collected and the result text for it; a medal, if one is earned, follows
// the count in brackets.
struct FindingsCase {
    int collected;
    std::string line;
};

class FindingsTest : public ModeRulesTest, public testing::WithParamInterface<FindingsCase> {};

TEST_P(FindingsTest, CountsEachFindingOnceAndEndsOnceWhenTimeIsUp) {
    Build(setup::GameMode::Findings, 1, 10);
    EXPECT_EQ(race::Timer::timeLeft, 180.0f);
    for (int i = 0; i < GetParam().collected; ++i) {
        Pass(0, i);
        // A collected finding is switched off, so it disappears from the road as it is counted.
        EXPECT_FALSE(mode->modeCheckpoints[static_cast<size_t>(i)]->gameObject().activeSelf());
    }
    EXPECT_EQ(Text(ui->collected_Findings), std::to_string(GetParam().collected) + "/10");
    race::Timer::timeLeft = 0.0f;
    // One frame would be enough to notice the end. The further ones would add a second line if the
    // mode ended again while the time stays at zero.
    RunFrames(3);
    EXPECT_EQ(Lines(), "0 You [player] " + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Counts, FindingsTest,
                         testing::Values(FindingsCase{1, "1/10"}, FindingsCase{2, "2/10 (BRONZE)"},
                                         FindingsCase{7, "7/10 (SILVER)"},
                                         FindingsCase{9, "9/10 (GOLD)"},
                                         FindingsCase{10, "10/10 (GOLD)"}));

TEST_F(ModeRulesTest, AFindingTouchedFromBehindIsLost) {
    engine::GameObject* finding = engine::GameObject::Create("Finding");
    engine::GameObject* back = engine::GameObject::Create("Back", &finding->transform());
    back->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 0.0f));
    auto* part = back->AddComponent<FindingBack>();
    // Adding the component moves the back part to 6 units along the finding's local z and leaves x
    // and y as they were. It is the same distance at which the marker test looks for road.
    EXPECT_TRUE(Near(back->transform().localPosition(), glm::vec3(1.0f, 2.0f, 6.0f)));
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The collider belongs to a plain object, not to a car: the back part reacts to it all the
    // same and switches off its parent, the whole finding. The mode checkpoints, in contrast,
    // ignore such an object.
    part->OnTriggerEnter(*other->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(finding->activeSelf());
}

// The standings and the time left at the moment of the ending, with the lines they produce.
struct OvertakeCase {
    const char* name;
    std::vector<int> standings;
    float timeLeft;
    std::string lines;
};

class OvertakeTest : public ModeRulesTest, public testing::WithParamInterface<OvertakeCase> {};

TEST_P(OvertakeTest, EndsWhenThePlayerLeadsOrTimeIsUp) {
    const OvertakeCase& c = GetParam();
    Build(setup::GameMode::Overtake, 4, 0);
    EXPECT_EQ(race::Timer::timeLeft, 120.0f);
    EXPECT_TRUE(race::Timer::inverseCount);
    // The player starts in fourth place so that the check, once armed, does not end the mode at
    // once. It also needs raceStarted, which the test sets by hand.
    SetStandings({4, 1, 2, 3});
    control->raceStarted = true;
    RunFrames(2);  // armed a frame after the set-up
    EXPECT_TRUE(mode->overtakeCheckStart);
    EXPECT_EQ(Lines(), "");

    SetStandings(c.standings);
    race::Timer::timeLeft = c.timeLeft;
    RunFrames(2);
    // The player's result is the time left with two decimals; the rivals' results are empty, hence
    // the two spaces before the bar.
    EXPECT_EQ(Lines(), c.lines);
    // This is set in both cases, even with the player third when time runs out, so it marks that
    // the mode has ended and not that the player leads.
    EXPECT_TRUE(mode->overtakeIsFirst);
    EXPECT_FALSE(race::Timer::isRunning);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(CarActive(i)) << i;
    }
}

// When time runs out, places come from the standings: {3, 1, 4, 2} gives 2, 0, 3 and 1. When the
// player leads, the rivals are numbered by car id instead: Ann stands third in {1, 3, 2, 1} but
// gets place 1.
INSTANTIATE_TEST_SUITE_P(
    Endings, OvertakeTest,
    testing::Values(OvertakeCase{"TimeUpWithThePlayerThird",
                                 {3, 1, 4, 2},
                                 0.0f,
                                 "2 You [player] 0.00 | 0 Ann  | 3 Bob  | 1 Cid "},
                    OvertakeCase{"PlayerLeads",
                                 {1, 3, 2, 1},
                                 37.5f,
                                 "0 You [player] 37.50 | 1 Ann  | 2 Bob  | 3 Cid "}),
    [](const auto& info) { return std::string(info.param.name); });

// Here raceStarted is left alone, and without it the frames never reach a decision, whatever the
// standings are.
TEST_F(ModeRulesTest, OvertakeDecidesNothingBeforeTheStart) {
    Build(setup::GameMode::Overtake, 4, 0);
    RunFrames(3);
    EXPECT_EQ(Lines(), "");
}

// Distance is measured from prevPos, a marker object that moves up to the car whenever a metre is
// counted.
TEST_F(ModeRulesTest, EnduranceCountsOneMetrePerStepBeyondAMetre) {
    Build(setup::GameMode::Endurance, 1, 0);
    EXPECT_EQ(track->lapCount, 999);
    EXPECT_EQ(race::Timer::timeLimit, 90.0f);
    EXPECT_TRUE(race::Timer::inverseCount);
    ASSERT_NE(mode->prevPos, nullptr);
    EXPECT_EQ(mode->prevPos->gameObject().name(), "PrevPos");
    engine::Transform& car = control->cars[0]->transform();
    const struct {
        float dz;
        // The running total after the step. From 0 the car reaches 0.6, too short, then 1.2, which
        // counts 1 and moves the marker to 1.2. The next 0.9 is too short again, and with 1.01
        // more the gap is 1.91, which counts 2. The jump of 25 adds just one.
        int metres;
    } steps[] = {{0.6f, 0}, {0.6f, 1}, {0.9f, 1}, {1.01f, 2}, {25.0f, 3}};
    float z = car.position().z;
    for (const auto& step : steps) {
        z += step.dz;
        car.SetPosition(glm::vec3(0.0f, 0.0f, z));
        // Update is called directly so that each step is judged exactly once; a second call could
        // count or move the marker again.
        mode->Update();
        EXPECT_EQ(mode->traveledDistance, step.metres) << "at z " << z;
    }
    EXPECT_EQ(Text(ui->metersStat_Endurance), "3m");
}

TEST_F(ModeRulesTest, EnduranceEndsOnceWhenTheCountdownRunsOut) {
    Build(setup::GameMode::Endurance, 1, 0);
    mode->traveledDistance = 412;
    race::Timer::timeLeft = 0.05f;
    timer->Run();
    // Ten frames are more than 0.05 s needs, so several pass after the end; without the
    // enduranceStop flag each of them could report the distance again.
    RunFrames(10);
    EXPECT_EQ(Lines(), "0 You [player] 412m");
    EXPECT_TRUE(mode->enduranceStop);
}

TEST_F(ModeRulesTest, NothingScoresPerFrameInATrainingRace) {
    // This has to be set before Build, so that the mode is already in a training race when it is
    // set up. The move of 50 units below would otherwise count at least a metre.
    career::PlayerData::trainingRaces = 1;
    Build(setup::GameMode::Endurance, 1, 0);
    control->cars[0]->transform().SetPosition(glm::vec3(0.0f, 0.0f, 50.0f));
    RunFrames(2);
    EXPECT_EQ(mode->traveledDistance, 0);
}

// The shown speed is metres per second times 3.6 times 2, rounded last: 20 gives 144. Rounding
// before doubling would turn 13.75 into 50 and then 100, where 99 is expected. The halves are
// 0.625, which is 4.5 and goes to 4, and 1.875, which is 13.5 and goes to 14.
TEST(PassSpeedTest, DoublesTheKilometresPerHourAndRoundsHalvesToEven) {
    const struct {
        float metresPerSecond;
        int shown;
    } cases[] = {{20.0f, 144}, {0.0f, 0}, {13.75f, 99}, {0.625f, 4}, {1.875f, 14}, {50.1f, 361}};
    for (const auto& c : cases) {
        EXPECT_EQ(BestSpeedRules::PassSpeed(c.metresPerSecond), c.shown) << c.metresPerSecond;
    }
}

TEST_F(ModeRulesTest, BestSpeedMeasuresThePlayerAtTheTrapAndEnds) {
    Build(setup::GameMode::BestSpeed, 1, 1);
    // The whole panel around the time display is hidden, not just its text, as this mode is about
    // speed.
    EXPECT_FALSE(ui->timeDisplay->transform().parent()->gameObject().activeSelf());
    // The speed is read from the drivetrain at the moment of the pass, so it has to be set first;
    // 20 m/s is shown as 144.
    drivetrain->velo = 20.0f;
    Pass(0, 0);
    EXPECT_EQ(mode->bestSpeedPassVal, 144);
    EXPECT_EQ(Text(ui->passSpeed_BestSpeed), "144km/h");
    EXPECT_EQ(Lines(), "0 You [player] 144km/h");
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 0);
}

TEST_F(ModeRulesTest, DominationTimesWhoLeadsWhileTheClockRuns) {
    Build(setup::GameMode::Domination, 2, 0);
    SetStandings({1, 2});
    RunFrames(10);  // the clock is not running yet
    EXPECT_EQ(mode->timeAsFirst, 0.0f);

    timer->Run();
    RunFrames(60);
    // What the race clock gains per frame: 0.025 s of game time scaled by 1.3 / 1.5, about 0.0217
    // s. Sixty frames with the player in front therefore make about 1.3 s.
    const float step = 1.0f / 60.0f * 1.5f * 1.3f / 1.5f;
    EXPECT_NEAR(mode->timeAsFirst, 60 * step, 1e-3f);
    EXPECT_EQ(Text(ui->playerFirst_Domination), race::Timer::FormatTime(mode->timeAsFirst));

    SetStandings({2, 1});
    RunFrames(30);
    EXPECT_NEAR(mode->timeAsFirst, 60 * step, 1e-3f);
    // The opponent's time is not summed up but is the clock less the player's time: about 1.95 -
    // 1.3 = 0.65 s after 30 more frames. One step of slack allows for the clock and the rule being
    // a frame apart.
    EXPECT_NEAR(mode->timeOponentFirst, race::Timer::time - mode->timeAsFirst, step + 1e-3f);
    EXPECT_NEAR(mode->timeOponentFirst, 30 * step, step + 1e-3f);
    EXPECT_EQ(Text(ui->oponentFirst_Domination), race::Timer::FormatTime(mode->timeOponentFirst));

    // Once the player has finished, the opponent's time stands still although the clock goes on.
    mode->playerFinished = true;
    const float opponent = mode->timeOponentFirst;
    RunFrames(10);
    EXPECT_EQ(mode->timeOponentFirst, opponent);
}

TEST_F(ModeRulesTest, DominationIsDecidedAtTheLastCheckpointBeforeTheLine) {
    Build(setup::GameMode::Domination, 2, 0);
    for (int i = 0; i < 12; ++i) {
        track->checkpoints.push_back(
            engine::GameObject::Create("Cp")->AddComponent<TrackCheckpoint>());
    }
    // Build ran with an empty track, so the mode has to be set up again to see the twelve
    // checkpoints.
    mode->Init();
    // checkpointCount holds the index of the last checkpoint, not how many there are: twelve of
    // them, 0 to 11, give 11.
    EXPECT_EQ(track->checkpointCount, 11);
    mode->timeAsFirst = 20.0f;
    mode->timeOponentFirst = 5.0f;
    // No frame runs in this test, so the labels are filled by hand to agree with the two times
    // above.
    SetLabelText(ui->playerFirst_Domination, "00:20:00");
    SetLabelText(ui->oponentFirst_Domination, "00:05:00");
    // The opponent triggers the decision here, yet the player wins with 20 s in front against 5 s.
    track->CheckpointPassed(1, 11);  // whichever car gets there
    EXPECT_TRUE(race::Timer::stop);
    EXPECT_EQ(Lines(), "0 You [player] 00:20:00 | 1 Ann 00:05:00");
}

// What a mode leaves behind after its set-up: the direction of the clock, the time left on it, the
// number of laps, and whether it listens to the mode checkpoints.
struct SetupCase {
    setup::GameMode mode;
    bool countsDown;
    float seconds;
    int lapCount;
    bool subscribes;
};

class ModeSetupTest : public ModeRulesTest, public testing::WithParamInterface<SetupCase> {};

TEST_P(ModeSetupTest, SetsTheTimerAndTheLapsAndSubscribesOnceAcrossARestart) {
    const SetupCase& c = GetParam();
    // What the previous race's mode left on the clock.
    race::Timer::inverseCount = true;
    // None of the expected times is 3, so a mode that leaves the clock alone fails in every row.
    race::Timer::timeLeft = 3.0f;
    race::Timer::stop = true;
    Build(c.mode, 4, 3);
    EXPECT_EQ(race::Timer::inverseCount, c.countsDown);
    EXPECT_EQ(race::Timer::timeLeft, c.seconds);
    EXPECT_EQ(race::Timer::time, 0.0f);
    EXPECT_FALSE(race::Timer::stop);
    EXPECT_EQ(track->lapCount, c.lapCount);
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), c.subscribes ? 1 : 0);

    // Together with Build this makes three set-ups in a row. Each has to clear away the one before
    // it, or there would be three handlers and nine checkpoints instead of one and three.
    mode->Restart();
    mode->Init();
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), c.subscribes ? 1 : 0);
    EXPECT_EQ(modeObject->GetComponentsInChildren<GameModeCheckpoint>(true).size(), 3u);
    EXPECT_EQ(mode->modeCheckpoints.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSetupTest,
    testing::Values(SetupCase{setup::GameMode::None, false, 0.0f, 1, false},
                    SetupCase{setup::GameMode::Duel, false, 0.0f, 1, true},
                    SetupCase{setup::GameMode::Endurance, true, 90.0f, 999, false},
                    SetupCase{setup::GameMode::Domination, false, 0.0f, 1, false},
                    SetupCase{setup::GameMode::BestSpeed, false, 0.0f, 1, true},
                    SetupCase{setup::GameMode::Survival, false, 0.0f, 1, true},
                    SetupCase{setup::GameMode::Findings, true, 180.0f, 1, true},
                    SetupCase{setup::GameMode::BestTime, false, 0.0f, 1, false},
                    SetupCase{setup::GameMode::Overtake, true, 120.0f, 1, false},
                    SetupCase{setup::GameMode::KingOfTheHill, false, 0.0f, 1, true},
                    SetupCase{setup::GameMode::LapRace3x, false, 0.0f, 3, false}),
    [](const auto& info) { return std::string(ModeName(info.param.mode)); });

TEST_F(ModeRulesTest, RestartScoresAPassOnce) {
    Build(setup::GameMode::Findings, 1, 3);
    mode->Init();
    Pass(0, 1);
    // A handler left over from the first set-up would score the same pass twice and make this 2.
    EXPECT_EQ(mode->collectedFindings, 1);
}

// No frame runs between Build and the checks: the label and the slots for the three lap times come
// from the set-up itself.
TEST_F(ModeRulesTest, LapRaceShowsThreeLapsAtOnce) {
    Build(setup::GameMode::LapRace3x, 4, 0);
    EXPECT_EQ(ui->lapDisplay->text(), "1/3");
    EXPECT_EQ(track->playerProgresses[0].lapTimes.size(), 3u);
}

// The course ends seven twelfths of the way round, wherever the track's checkpoints stand:
// checkpoint 7 of 12, 35 of the Canyon's 60; the checkpoints past it are dropped.
TEST_F(ModeRulesTest, BestTimeEndsSevenTwelfthsRoundTheLap) {
    for (const auto& [count, end] : {std::pair{12, 7}, std::pair{60, 35}}) {
        SCOPED_TRACE(count);
        std::vector<TrackCheckpoint*> all;
        // None is built first so that nothing shortens the course before the checkpoints are in
        // place; the second Init then applies the real mode to a full track.
        Build(setup::GameMode::None, 1, 0);
        for (int i = 0; i < count; ++i) {
            all.push_back(engine::GameObject::Create("Cp")->AddComponent<TrackCheckpoint>());
        }
        track->checkpoints.assign(all.begin(), all.end());
        setup::Global::gameMode = setup::GameMode::BestTime;
        mode->Init();
        EXPECT_EQ(track->checkpointCount, end);
        // The checkpoint that ends the course is kept, so the list is one longer than its index: 8
        // are left of 12, and 36 of 60.
        ASSERT_EQ(track->checkpoints.size(), static_cast<size_t>(end) + 1);
        // The same object stands at the end as before, which shows that the list was cut off there
        // and not thinned out.
        EXPECT_EQ(track->checkpoints[static_cast<size_t>(end)], all[static_cast<size_t>(end)]);
    }
}

// A mode and the size it gives the ring. A z scale of 0 makes the ring flat; the modes with scale
// 1 leave its size alone.
struct RingCase {
    setup::GameMode mode;
    glm::vec3 scale;
};

class RingTest : public ModeRulesTest, public testing::WithParamInterface<RingCase> {};

TEST_P(RingTest, EveryMarkerBecomesACheckpointWithARingAndNoTrackBehaviour) {
    Build(GetParam().mode, 1, 0);
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPositionAndRotation(glm::vec3(5.0f, 1.0f, 9.0f),
                                               engine::math::Euler(0.0f, 30.0f, 0.0f));
    marker->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(3.0f, 8.0f, 20.0f));
    marker->AddComponent<TrackCheckpoint>();
    // The empty first slot is skipped but keeps its number, so the marker becomes checkpoint 1 in
    // a list that is still two long.
    mode->checkpoints = {nullptr, &marker->transform()};
    mode->Init();

    ASSERT_EQ(mode->modeCheckpoints.size(), 2u);
    const GameModeCheckpoint* checkpoint = mode->modeCheckpoints[1].get();
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->num, 1);
    const engine::GameObject& clone = checkpoint->gameObject();
    EXPECT_EQ(clone.transform().parent(), &modeObject->transform());
    EXPECT_TRUE(Near(clone.transform().position(), glm::vec3(5.0f, 1.0f, 9.0f)));
    // The copy loses the marker's TrackCheckpoint but keeps its box, so that a car driving through
    // counts for the mode and not for the track's laps.
    EXPECT_EQ(clone.GetComponent<TrackCheckpoint>(), nullptr);
    ASSERT_NE(clone.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(Near(clone.GetComponent<engine::BoxCollider>()->size(), {3.0f, 8.0f, 20.0f}));

    ASSERT_EQ(clone.transform().childCount(), 1);
    const engine::Transform& ring = *clone.transform().GetChild(0);
    EXPECT_EQ(ring.gameObject().GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(Near(ring.localPosition(), {-5.0f, -1.0f, 0.0f}));
    // The quarter turn about y lays the ring's x axis, its long side in the scaled modes, along
    // the marker's local z, the direction in which a gate spans the road.
    EXPECT_TRUE(SameRotation(ring.localRotation(), engine::math::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(Near(ring.localScale(), GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RingTest,
    testing::Values(RingCase{setup::GameMode::Duel, {28.53f, 9.17f, 0.0f}},
                    RingCase{setup::GameMode::Survival, {28.53f, 9.17f, 0.0f}},
                    RingCase{setup::GameMode::BestSpeed, {28.53f, 17.018f, 0.0f}},
                    RingCase{setup::GameMode::KingOfTheHill, {1.0f, 1.0f, 1.0f}},
                    RingCase{setup::GameMode::None, {1.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(ModeName(info.param.mode)); });

TEST_F(ModeRulesTest, ModeCheckpointsIgnoreWhatIsNotACar) {
    Build(setup::GameMode::Findings, 1, 1);
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    // The rock has a collider but is no car: the finding is neither counted nor switched off and
    // can still be collected.
    mode->modeCheckpoints[0]->OnTriggerEnter(*rock->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(mode->collectedFindings, 0);
    EXPECT_TRUE(mode->modeCheckpoints[0]->gameObject().activeSelf());
}

TEST_F(ModeRulesTest, TrainingRaceCountShowsWhatIsLeft) {
    career::PlayerData::trainingRaces = 2;
    auto* shown = engine::GameObject::Create("Count");
    auto* text = shown->AddComponent<engine::TextMesh>();
    // The text is checked straight after this line with no frame in between, so the mesh it writes
    // to has to be on the object already.
    shown->AddComponent<TrainingRaceCountDisplay>();
    EXPECT_EQ(text->text(), "2 training\nrace left!");

    career::PlayerData::trainingRaces = 0;
    auto* hidden = engine::GameObject::Create("Count");
    hidden->AddComponent<engine::TextMesh>();
    hidden->AddComponent<TrainingRaceCountDisplay>();
    // With no training races left the object switches itself off instead of showing a zero.
    EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace
}  // namespace race
