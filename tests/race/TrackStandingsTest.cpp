/*
 * Checks the places the track controller gives to cars and what its position display shows. A
 * place comes from the mode, finish, lap, start flag and buoy index and, on a shared buoy, from
 * the distances to the neighbouring ones. The table cases go through Rank, which builds the scene,
 * starts the race, overwrites the state of the cars and runs one update; other tests drive cars
 * buoy by buoy or rank drawn states directly. Buoys and cars are added before StartRace, and
 * chosen state is written after it.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "TrackTest.h"
#include "race/GameModeController.h"
#include "setup/GameMode.h"
#include "setup/Global.h"
#include "support/NamedCases.h"

namespace race {
namespace {

// The defaults describe a car under way on its first lap: past the start, not finished, no
// checkpoint counted. A case names just the fields in which a car differs.
struct CarState {
    int buoy = 0;
    int lap = 0;
    bool passedStart = true;
    bool finished = false;
    int finishOrder = 0;
    float along = 0.0f;   // metres past the buoy in +x
    int checkpoint = -1;  // the last checkpoint passed in order on its lap
};

// cars and expected share an index: expected[i] is the place of car i, not the car in place i, and
// car 0 is the player. So {2, 1} puts the player second. Places may repeat where a mode rule
// overrides the order, as with level counts in Duel.
struct RankCase {
    const char* name;
    std::vector<CarState> cars;
    std::vector<int> expected;
    setup::GameMode mode = setup::GameMode::None;
    bool reverse = false;
    int startBuoy = 427;
    int buoyCount = 500;
    // Off means that the player has not come round to buoy 0 yet, and past the start buoy
    // Domination, Overtake and Survival then hold it last. The Overtake case with the player on
    // buoy 0 begins with it off and expects it on after one update.
    bool tmp = false;
    // Tells Survival which way the player moves: on buoy 400, a previous 401 means falling back
    // and gives last place, while a previous 399 means moving on and ranks by buoys.
    int prevCarBuoy = 0;
    int checkpointCount = -1;
    std::function<void(GameModeController&)> rules = nullptr;
    bool expectTmp = false;
};

class StandingsTest : public TrackTest {
protected:
    // Ranks every car as one frame does and returns the standings.
    std::vector<int> Rank(const RankCase& c) {
        // Mode first, then the rules object, then the race, so that set-up already runs under the
        // case's mode.
        setup::Global::gameMode = c.mode;
        auto* rules = engine::GameObject::Create("Mode")->AddComponent<GameModeController>();
        rules->Init();
        if (c.rules) {
            c.rules(*rules);
        }
        AddBuoys(c.buoyCount);
        AddCars(static_cast<int>(c.cars.size()));
        track->isReverse = c.reverse;
        track->startBuoy = c.startBuoy;
        StartRace();
        for (size_t i = 0; i < c.cars.size(); ++i) {
            const CarState& s = c.cars[i];
            track->carsBuoys[i] = s.buoy;
            track->passedStart[i] = s.passedStart;
            Progress(static_cast<int>(i)).currentLap = s.lap;
            Progress(static_cast<int>(i)).finished = s.finished;
            Progress(static_cast<int>(i)).finishOrder = s.finishOrder;
            Progress(static_cast<int>(i)).currentCheckpointNum = s.checkpoint;
            // The car has to stand at the buoy its index names, because the update below moves an
            // index towards the car's real position. The offsets used, at most 3 metres, keep the
            // same buoy nearest.
            PlaceAt(static_cast<int>(i), s.buoy, s.along);
        }
        // Replaces the count left by set-up. With 12 checkpoints, 11 is the last of a lap and 0
        // the first, which lets a case put a car between the start line and the start buoy.
        track->checkpointCount = c.checkpointCount;
        track->tmp = c.tmp;
        track->prevCarBuoy = c.prevCarBuoy;
        track->UpdatePositions();
        std::vector<int> standings;
        for (const auto& p : track->playerProgresses) {
            standings.push_back(p.currentPosition);
        }
        return standings;
    }
};

// Makes a rules hook from the number of checkpoints each side reached first, the player's before
// the opponent's: duel(1, 2) puts the player second, duel(2, 2) puts both first.
const auto duel = [](int first, int opFirst) {
    return [first, opFirst](GameModeController& m) {
        m.firstPassed = first;
        m.opFirstPassed = opFirst;
    };
};

// Forward tracks use the Country start buoy 427 of 500 unless a case says otherwise; the
// reverse ones 355.
const RankCase kRankCases[] = {
    {.name = "wrapped car is ahead of one still before the end of the lap",
     .cars = {{.buoy = 450}, {.buoy = 10}},
     .expected = {2, 1}},
    {.name = "car between me and the start buoy is ahead",
     .cars = {{.buoy = 10}, {.buoy = 20}},
     .expected = {2, 1}},
    {.name = "car that has not come to the start buoy is behind one that has",
     .cars = {{.buoy = 10}, {.buoy = 20, .passedStart = false}},
     .expected = {1, 2}},
    {.name = "grid behind the start: the player not yet past it is behind a car past it",
     .cars = {{.buoy = 420, .passedStart = false}, {.buoy = 430}},
     .expected = {2, 1}},
    {.name = "grid behind the start: the car nearer the start buoy is ahead",
     .cars = {{.buoy = 420, .passedStart = false}, {.buoy = 424, .passedStart = false}},
     .expected = {2, 1}},
    {.name = "on the start buoy itself: at the beginning of the lap, behind every car past it",
     .cars = {{.buoy = 427}, {.buoy = 430}, {.buoy = 10}, {.buoy = 426, .passedStart = false}},
     .expected = {3, 2, 1, 4}},
    {.name = "reverse: on the start buoy itself, behind every car past it",
     .cars = {{.buoy = 355}, {.buoy = 350}, {.buoy = 400}},
     .expected = {3, 2, 1},
     .reverse = true,
     .startBuoy = 355},
    {.name = "same buoy: smaller next-to-previous distance ratio is ahead",
     .cars = {{.buoy = 100, .along = 3.0f}, {.buoy = 100, .along = -3.0f}},
     .expected = {1, 2}},
    {.name = "same buoy on a reverse track: the ratio is inverted",
     .cars = {{.buoy = 100, .along = 3.0f}, {.buoy = 100, .along = -3.0f}},
     .expected = {2, 1},
     .reverse = true,
     .startBuoy = 355},
    {.name = "a lap ahead is ahead whatever the buoys say",
     .cars = {{.buoy = 450, .lap = 1}, {.buoy = 10, .lap = 0}},
     .expected = {1, 2}},
    {.name = "finished cars stand in the order they finished, whatever the buoys say",
     .cars = {{.buoy = 20, .lap = 1, .finished = true, .finishOrder = 1},
              {.buoy = 30, .lap = 1, .finished = true, .finishOrder = 2},
              {.buoy = 10, .lap = 2, .finished = true, .finishOrder = 3}},
     .expected = {1, 2, 3}},
    {.name = "finished car on my lap is ahead, whatever the buoys say",
     .cars = {{.buoy = 30, .lap = 1}, {.buoy = 20, .lap = 1, .finished = true}},
     .expected = {2, 1}},
    {.name = "reverse: below the start, a car above it has wrapped and is ahead",
     .cars = {{.buoy = 300}, {.buoy = 400}},
     .expected = {2, 1},
     .reverse = true,
     .startBuoy = 355},
    {.name = "reverse: below the start, a lower index is ahead",
     .cars = {{.buoy = 300}, {.buoy = 200}},
     .expected = {2, 1},
     .reverse = true,
     .startBuoy = 355},
    {.name = "reverse: both wrapped, the lower index is ahead",
     .cars = {{.buoy = 450}, {.buoy = 400}},
     .expected = {2, 1},
     .reverse = true,
     .startBuoy = 355},
    {.name = "15 buoys: no standings",
     .cars = {{.buoy = 10}, {.buoy = 3}},
     .expected = {1, 1},
     .startBuoy = 5,
     .buoyCount = 15},
    {.name = "16 buoys: standings",
     .cars = {{.buoy = 10}, {.buoy = 3}},
     .expected = {2, 1},
     .startBuoy = 5,
     .buoyCount = 16},
    {.name = "Duel: the player is second while the opponent reached more checkpoints first",
     .cars = {{.buoy = 20}, {.buoy = 450}},
     .expected = {2, 1},
     .mode = setup::GameMode::Duel,
     .rules = duel(1, 2)},
    {.name = "Duel: the opponent is second while the player leads the count",
     .cars = {{.buoy = 450}, {.buoy = 20}},
     .expected = {1, 2},
     .mode = setup::GameMode::Duel,
     .rules = duel(3, 2)},
    {.name = "Duel: level counts put both first",
     .cars = {{.buoy = 450}, {.buoy = 20}},
     .expected = {1, 1},
     .mode = setup::GameMode::Duel,
     .rules = duel(2, 2)},
    {.name = "Domination: the player is last until it has come round to buoy 0",
     .cars = {{.buoy = 430}, {.buoy = 428}},
     .expected = {2, 2},
     .mode = setup::GameMode::Domination},
    {.name = "Domination: the start buoy itself is under the start rule",
     .cars = {{.buoy = 427}, {.buoy = 428}},
     .expected = {2, 1},
     .mode = setup::GameMode::Domination},
    {.name = "Domination: after buoy 0 the buoys rank the player",
     .cars = {{.buoy = 430}, {.buoy = 428}},
     .expected = {1, 2},
     .mode = setup::GameMode::Domination,
     .tmp = true,
     .expectTmp = true},
    {.name = "Overtake: player held last before the loop begins; the others rank among "
             "themselves",
     .cars = {{.buoy = 460}, {.buoy = 440}, {.buoy = 450}, {.buoy = 470}},
     .expected = {4, 3, 2, 1},
     .mode = setup::GameMode::Overtake},
    {.name = "Overtake: a car at buoy 0 ends the start rule at once",
     .cars = {{.buoy = 0}, {.buoy = 440}, {.buoy = 450}, {.buoy = 470}},
     .expected = {1, 4, 3, 2},
     .mode = setup::GameMode::Overtake,
     .expectTmp = true},
    {.name = "Survival: last before the first pass of buoy 0",
     .cars = {{.buoy = 400}, {.buoy = 390}},
     .expected = {2, 2},
     .mode = setup::GameMode::Survival},
    {.name = "Survival: last while falling back before the start buoy",
     .cars = {{.buoy = 400}, {.buoy = 390}},
     .expected = {2, 2},
     .mode = setup::GameMode::Survival,
     .tmp = true,
     .prevCarBuoy = 401,
     .expectTmp = true},
    {.name = "Survival: ranked normally when moving on after buoy 0",
     .cars = {{.buoy = 400}, {.buoy = 390}},
     .expected = {1, 2},
     .mode = setup::GameMode::Survival,
     .tmp = true,
     .prevCarBuoy = 399,
     .expectTmp = true},
    {.name = "LapRace3x: past buoy 0, a car below the start buoy has come round and leads",
     .cars = {{.buoy = 450}, {.buoy = 440}, {.buoy = 400}, {.buoy = 460}},
     .expected = {3, 4, 1, 2},
     .mode = setup::GameMode::LapRace3x,
     .tmp = true,
     .expectTmp = true},
    {.name = "LapRace3x: a car a lap ahead leads, whatever its buoy",
     .cars = {{.buoy = 450, .lap = 1}, {.buoy = 440}, {.buoy = 10}, {.buoy = 460}},
     .expected = {1, 4, 2, 3},
     .mode = setup::GameMode::LapRace3x,
     .tmp = true,
     .expectTmp = true},
    {.name = "LapRace3x: the player on the grid is behind the cars past the start only",
     .cars = {{.buoy = 420, .passedStart = false},
              {.buoy = 0},
              {.buoy = 410, .passedStart = false},
              {.buoy = 450}},
     .expected = {3, 1, 4, 2},
     .mode = setup::GameMode::LapRace3x},
    // The line and the start buoy a few metres apart: between them the lap the car is on
    // geometrically counts, not the one its checkpoints have reached.
    {.name = "line beyond the start buoy: past the buoy, not yet over the line, ends its lap",
     .cars = {{.buoy = 428, .checkpoint = 11},
              {.buoy = 426, .checkpoint = 11},
              {.buoy = 10, .checkpoint = 6}},
     .expected = {1, 2, 3},
     .checkpointCount = 12},
    {.name = "line before the start buoy: over the line, not yet at the buoy, begins its lap",
     .cars = {{.buoy = 426, .lap = 1, .checkpoint = 0}, {.buoy = 430, .lap = 1, .checkpoint = 0}},
     .expected = {2, 1},
     .checkpointCount = 12},
    {.name = "LapRace3x: until every car has passed the start the general ranking holds",
     .cars = {{.buoy = 450}, {.buoy = 440}, {.buoy = 400, .passedStart = false}, {.buoy = 460}},
     .expected = {2, 3, 4, 1},
     .mode = setup::GameMode::LapRace3x,
     .tmp = true,
     .expectTmp = true},
};

// Every row runs as a test of its own on a new fixture object, so one row's track and cars do not
// reach the next.
class RankingTest : public StandingsTest, public testing::WithParamInterface<RankCase> {};

TEST_P(RankingTest, StandingsFollowTheBuoyAndModeRules) {
    const RankCase& c = GetParam();
    EXPECT_EQ(Rank(c), c.expected) << c.name;
    EXPECT_EQ(track->tmp, c.expectTmp) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RankingTest, testing::ValuesIn(kRankCases),
                         [](const testing::TestParamInfo<RankCase>& info) {
                             // Test names may not hold spaces or punctuation, so the sentence in
                             // name is printed on failure instead. The index is the row's
                             // position: a row put in the middle renumbers those after it.
                             return "Case" + std::to_string(info.index);
                         });

// No two cars share a place and every place is taken, wherever the cars stand: the standings
// are an order, not a count that two cars can both win.
TEST_F(StandingsTest, EveryPlaceIsTakenOnceWhereverTheCarsStand) {
    AddBuoys(60);
    AddCars(4);
    track->startBuoy = 40;
    StartRace();
    // A fixed seed makes the 400 rounds the same in every run, so a failing round number can be
    // replayed.
    uint32_t state = 7;
    auto next = [&state](uint32_t below) {
        // Unsigned arithmetic wraps at 2^32, which is the modulus of this generator. Its low bits
        // repeat after few steps, so the lowest 8 are dropped before the remainder is taken. The
        // first call makes state 1025555898, which shifts to 4006077, and next(6) returns 3: car 0
        // begins on buoy 24.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int round = 0; round < 400; ++round) {
        for (int i = 0; i < 4; ++i) {
            // Few buoys and laps, so that ties on buoys, laps and flags come up often.
            track->carsBuoys[i] = static_cast<int>(next(6)) * 8;
            track->passedStart[i] = next(3) != 0;
            Progress(i).currentLap = static_cast<int>(next(2));
            // Cleared for all cars, because car 1 may have finished in the round before.
            Progress(i).finished = false;
            Progress(i).finishOrder = 0;
            PlaceAt(i, track->carsBuoys[i], static_cast<float>(next(3)));
        }
        if (next(4) == 0) {
            Progress(1).finished = true;
            Progress(1).finishOrder = 1;
        }
        std::vector<int> places;
        for (int i = 0; i < 4; ++i) {
            // Called directly, as a full update could first change the indices and start flags
            // just drawn.
            places.push_back(track->CalcPosition(i));
        }
        // Who holds which place does not matter here; a shared place such as 1, 1, 3, 4 fails.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4})) << "round " << round;
    }
}

// Driven, not set: a car that stays parked on the start buoy while the others drive away is
// last, and a car that drives backwards over the start buoy is behind the start, not at the
// end of the lap.
TEST_F(StandingsTest, AParkedCarIsLastAndOneReversingOverTheStartIsBehindIt) {
    AddBuoys(60);
    AddCars(3);
    track->startBuoy = 40;
    StartRace();
    // The player (car 0) on the start buoy, the others a little behind it on the grid.
    PlaceAt(0, 40);
    PlaceAt(1, 39, 2.0f);
    PlaceAt(2, 38, 2.0f);
    RunFrames(3);
    // Nobody but the player has reached the start buoy, so it leads without having moved.
    EXPECT_EQ(Progress(0).currentPosition, 1);
    EXPECT_EQ(Progress(1).currentPosition, 2);
    EXPECT_EQ(Progress(2).currentPosition, 3);

    struct Step {
        const char* what;
        int playerBuoy;
        int otherBuoy;  // both opponents, car 2 a metre behind car 1
        int expectedPlayer;
    };
    const Step steps[] = {
        {"the opponents drive past the parked player", 40, 44, 3},
        {"and far on, the player still parked", 40, 55, 3},
        {"the player reverses over the start buoy", 39, 56, 3},
        {"and on backwards, past the grid", 34, 57, 3},
    };
    for (const Step& step : steps) {
        // The longest leg is 44 to 55, eleven buoys, so twelve frames are enough to arrive.
        for (int frame = 0; frame < 12; ++frame) {
            // One buoy a frame at most, as the cars would drive.
            const int player = track->carsBuoys[0];
            const int other = track->carsBuoys[1];
            // The difference of the two comparisons is 1, 0 or -1, a step towards the target that
            // stops there: for 40 to 39 it is 0 - 1.
            PlaceAt(0, player + (step.playerBuoy > player) - (step.playerBuoy < player));
            // Both opponents are placed from car 1's index, so they come to share a buoy and the
            // metre between them decides their order.
            PlaceAt(1, other + (step.otherBuoy > other) - (step.otherBuoy < other), 1.0f);
            PlaceAt(2, other + (step.otherBuoy > other) - (step.otherBuoy < other));
            RunFrames(1);
        }
        EXPECT_EQ(track->carsBuoys[0], step.playerBuoy) << step.what;
        // In the reversing steps this rests on the start flag being cleared. With it still set,
        // buoy 39 would count as the end of the lap and put the player ahead of the others at 56.
        EXPECT_EQ(Progress(0).currentPosition, step.expectedPlayer) << step.what;
        EXPECT_EQ(Progress(1).currentPosition, 1) << step.what;
        EXPECT_EQ(Progress(2).currentPosition, 2) << step.what;
    }
    // Forward again over the start buoy: past the start, and ahead of nobody further on.
    for (int frame = 0; frame < 12; ++frame) {
        const int player = track->carsBuoys[0];
        // From 34 to 45 are eleven steps, reaching the start buoy 40 on the sixth; after that the
        // player stays put.
        PlaceAt(0, player + (player < 45));
        RunFrames(1);
    }
    EXPECT_TRUE(track->passedStart[0]);
    EXPECT_EQ(Progress(0).currentPosition, 3);
}

TEST_F(StandingsTest, PositionDisplayShowsStandingOfCarCount) {
    AddDisplays();
    // The returned places are not used, so expected stays empty. The car on buoy 10 has wrapped
    // past buoy 0 and is ahead of 450, so the player is second of two.
    Rank({.name = "two cars", .cars = {{.buoy = 450}, {.buoy = 10}}, .expected = {}});
    RunFrames(1);
    EXPECT_EQ(track->positionDisplay->text(), "2/2");
    // Once shown, the same standing is not written again.
    track->positionDisplay->SetText("");
    RunFrames(1);
    EXPECT_EQ(track->positionDisplay->text(), "");
}

// The display follows the times spent in first place, not the ranking: the player, not yet round
// to buoy 0, is ranked last here but shows 1/2 while the times are level.
TEST_F(StandingsTest, DominationDisplayShowsWhoLedLonger) {
    AddDisplays();
    Rank({.name = "domination",
          .cars = {{.buoy = 450}, {.buoy = 10}},
          .expected = {},
          .mode = setup::GameMode::Domination,
          .rules = [](GameModeController& m) {
              m.timeAsFirst = 3.0f;
              m.timeOponentFirst = 3.0f;
          }});
    RunFrames(1);
    EXPECT_EQ(track->positionDisplay->text(), "1/2");  // a tie counts for the player
    GameModeController::instance->timeOponentFirst = 3.5f;
    RunFrames(1);
    EXPECT_EQ(track->positionDisplay->text(), "2/2");
}

// The second number is taken from last, not from the three cars on the track. The first is 3
// because the player is held last until it has come round to buoy 0.
TEST_F(StandingsTest, SurvivalDisplayCountsCarsStillIn) {
    AddDisplays();
    Rank({.name = "survival",
          .cars = {{.buoy = 400}, {.buoy = 390}, {.buoy = 380}},
          .expected = {},
          .mode = setup::GameMode::Survival,
          .rules = [](GameModeController& m) { m.last = 2; }});
    track->UpdatePosForSurvival();
    EXPECT_EQ(track->positionDisplay->text(), "3/2");
    // Written on every call, even when the standing has not changed.
    track->positionDisplay->SetText("");
    track->UpdatePosForSurvival();
    EXPECT_EQ(track->positionDisplay->text(), "3/2");
}

// The player's index follows its position one buoy per direction and frame, wrapping at
// both ends; prevCarBuoy keeps the index before a change that did not wrap.
TEST_F(StandingsTest, BuoyIndexAdvancesAndRetreatsWithWrap) {
    struct Case {
        int from;
        int placedAt;
        int frames;
        int expected;
        int expectedPrev;  // -1: unchanged
    };
    // {18, 1, 3} walks 18, 19, 0, 1: the step to 19 stores 18, the wrap to 0 stores nothing and
    // the step to 1 stores 0, hence the expected 0. {5, 8, 1} gets no further than 6, as one frame
    // moves the index by one.
    const Case cases[] = {
        {5, 6, 1, 6, 5}, {5, 4, 1, 4, 5}, {19, 0, 1, 0, -1}, {0, 19, 1, 19, -1},
        {5, 8, 1, 6, 5}, {5, 8, 3, 8, 7}, {18, 1, 3, 1, 0},  {5, 5, 1, 5, -1},
    };
    AddBuoys(20);
    // Close the line into a loop so that buoys 19 and 0 are neighbours.
    for (int i = 0; i < 20; ++i) {
        // Buoys every 18 degrees on a circle of radius 100, so the gap from 19 to 0 equals the
        // others, about 31 metres.
        const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
        track->buoys[i]->SetPosition({100.0f * std::sin(a), 0.0f, 100.0f * std::cos(a)});
    }
    AddCars(2);
    track->startBuoy = 3;
    StartRace();
    for (const Case& c : cases) {
        track->carsBuoys[0] = c.from;
        // Not a buoy index, so finding it afterwards proves that nothing was stored.
        track->prevCarBuoy = -1;
        PlaceAt(0, c.placedAt);
        for (int f = 0; f < c.frames; ++f) {
            track->UpdatePositions();
        }
        EXPECT_EQ(track->carsBuoys[0], c.expected) << c.from << " -> " << c.placedAt;
        EXPECT_EQ(track->prevCarBuoy, c.expectedPrev) << c.from << " -> " << c.placedAt;
    }
}

TEST_F(StandingsTest, StartBuoyMarksPassedUnlessTheLastPassWasTheWrongWay) {
    AddBuoys(20);
    AddCars(1);
    track->startBuoy = 3;
    StartRace();
    track->carsBuoys[0] = 2;
    PlaceAt(0, 2);
    track->UpdatePositions();
    EXPECT_FALSE(track->passedStart[0]);
    // A single update both steps the index from 2 to 3 and sets the flag there.
    PlaceAt(0, 3);
    track->UpdatePositions();
    EXPECT_TRUE(track->passedStart[0]);
    // The car has not moved, yet the next update takes back the start it had passed: while it
    // stands on the start buoy, the flag still depends on the direction of the last pass.
    track->isGoingCorrectWayGlobal = false;
    track->UpdatePositions();
    EXPECT_FALSE(track->passedStart[0]);
}

TEST_F(StandingsTest, NearestBuoyIsTheFirstOfTheClosest) {
    EXPECT_EQ(track->GetNearestBuoy({0.0f, 0.0f, 0.0f}), nullptr);
    AddBuoys(1);
    EXPECT_EQ(track->GetNearestBuoy({500.0f, 9.0f, 3.0f}), track->buoys[0]);
    AddBuoys(3);  // a second buoy at each of x = 0, 10, 20
    struct Case {
        glm::vec3 point;
        int expected;
    };
    // Indices 0 and 1 share x = 0, 2 is at 10 and 3 at 20. The point at 5 is equally far from 0, 1
    // and 2, and the lowest index wins; at 6, buoy 2 is nearer, 4 metres against 6.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0},  {{5.0f, 0.0f, 0.0f}, 0},  {{6.0f, 0.0f, 0.0f}, 2},
        {{10.0f, 0.0f, 0.0f}, 2}, {{99.0f, 0.0f, 0.0f}, 3}, {{-50.0f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track->GetNearestBuoy(c.point), track->buoys[c.expected]) << c.point.x;
    }
}

}  // namespace
}  // namespace race
