#include <vector>

#include "TrackTest.h"
#include "engine/core/Time.h"
#include "foundation/ComponentScheduler.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "race/WrongWayDisplay.h"
#include "setup/GameMode.h"
#include "setup/Global.h"

namespace race {
namespace {

class LapsTest : public TrackTest {
protected:
    // Three checkpoints, two cars, the mode's controller live. The race controller and the
    // HUD sit on an inactive object, so their own race set-up never runs; what the track
    // controller reports reaches them all the same.
    void Setup(int lapCount, int lapOverride = -1) {
        rules = engine::GameObject::Create("Mode")->AddComponent<GameModeController>();
        rules->Init();
        auto* raceObject = engine::GameObject::Create("Race");
        raceObject->SetActive(false);
        control = raceObject->AddComponent<GameController>();
        auto* ui = raceObject->AddComponent<hud::UIControl>();
        control->ui = ui;
        warning = engine::GameObject::Create("WrongWay")->AddComponent<WrongWayDisplay>();
        ui->wrongWayDisplay = warning;
        AddBuoys(20);
        AddCheckpoints(3);
        AddCars(2);
        control->cars = cars;
        AddDisplays();
        track->lapCount = lapCount;
        track->Init(control, lapOverride);
        track->SetupCars(cars);
    }

    bool WarningPlays() const { return ComponentScheduler::IsScheduled(*warning, "Blink"); }

    void Lap(int car, float endSeconds) {
        Pass(car, 1, endSeconds);
        Pass(car, 2, endSeconds);
        Pass(car, 0, endSeconds);
    }

    // Stands in for a mode's handler so that StopGameModeEvents has something to remove.
    void GiveModeAHandler() {
        rules->checkpointHandler = GameModeCheckpoint::PassedEvent.Add([](int, int, bool) {});
    }

    std::vector<bool> Activated() const {
        std::vector<bool> on;
        for (const auto& c : track->checkpoints) {
            on.push_back(c->activated);
        }
        return on;
    }

    // A fresh scene for the next case of a table.
    void Rebuild() {
        engine::DestroyImmediate(root);
        engine::DestroyImmediate(&rules->gameObject());
        engine::DestroyImmediate(&control->gameObject());
        engine::DestroyImmediate(&warning->gameObject());
        for (const auto& car : cars) {
            engine::DestroyImmediate(&car->gameObject());
        }
        cars.clear();
        root = engine::GameObject::Create("Track");
        track = root->AddComponent<TrackController>();
    }

    GameModeController* rules = nullptr;
    GameController* control = nullptr;
    WrongWayDisplay* warning = nullptr;
};

TEST_F(LapsTest, InitNumbersCheckpointsArmsTheFirstAndShowsLapOne) {
    Setup(3);
    EXPECT_EQ(track->checkpointCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(track->checkpoints[i]->num, i);
    }
    EXPECT_EQ(Activated(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(track->lapDisplay->text(), "1/3");
    EXPECT_EQ(track->bestLapDisplay->text(), "");
    EXPECT_EQ(TrackController::instance, track);
    ASSERT_EQ(track->playerProgresses.size(), 2u);
    EXPECT_EQ(Progress(0).lapTimes, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Progress(0).currentCheckpointNum, -1);
    EXPECT_EQ(Progress(0).bestLapTime, -1.0f);
}

TEST_F(LapsTest, LapsCountInOrderWithTimesBestLapAndOneFinish) {
    Setup(3);
    GiveModeAHandler();
    Pass(0, 0, 1.0f);  // opens lap counting
    EXPECT_EQ(Progress(0).currentCheckpointNum, 0);
    EXPECT_EQ(Activated(), (std::vector<bool>{false, true, false}));
    Pass(0, 2, 5.0f);  // the last checkpoint right after the start line counts nothing
    EXPECT_EQ(Progress(0).currentCheckpointNum, 0);

    Lap(0, 30.0f);
    EXPECT_EQ(Progress(0).currentLap, 1);
    EXPECT_EQ(Progress(0).lapTimes[0], 30.0f);
    EXPECT_EQ(Progress(0).bestLapTime, 30.0f);
    EXPECT_EQ(track->bestLapDisplay->text(), "优秀 00:30:00");
    EXPECT_EQ(track->lapDisplay->text(), "2/3");
    EXPECT_EQ(Activated(), (std::vector<bool>{false, true, false}));

    Lap(0, 55.0f);
    EXPECT_EQ(Progress(0).bestLapTime, 25.0f);
    EXPECT_EQ(track->bestLapDisplay->text(), "优秀 00:25:00");
    EXPECT_EQ(track->lapDisplay->text(), "3/3");
    EXPECT_FALSE(Progress(0).finished);

    // Equalling the best lap shows it again.
    track->bestLapDisplay->SetText("");
    Lap(0, 80.0f);
    EXPECT_EQ(Progress(0).lapTimes, (std::vector<float>{30.0f, 25.0f, 25.0f}));
    EXPECT_EQ(track->bestLapDisplay->text(), "优秀 00:25:00");
    EXPECT_EQ(track->lapDisplay->text(), "3/3");  // the last lap is not followed by a fourth
    EXPECT_TRUE(Progress(0).finished);
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 0);  // the mode's events stopped
    EXPECT_FLOAT_EQ(track->GetTotalTimeForPlayer(0), 80.0f);
    EXPECT_EQ(track->GetTotalTimeStringForPlayer(0), "01:20:00");
    EXPECT_EQ(track->GetBestLapTimeStringForPlayer(0), "00:25:00");

    // The finished car keeps driving: no lap time is stored and the finish is not repeated.
    GiveModeAHandler();
    Lap(0, 90.0f);
    EXPECT_EQ(Progress(0).lapTimes, (std::vector<float>{30.0f, 25.0f, 25.0f}));
    EXPECT_EQ(Progress(0).bestLapTime, 25.0f);
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 1);

    // The opponent's progress is its own and moves no checkpoint of the player's.
    EXPECT_EQ(Progress(1).currentLap, 0);
    Pass(1, 0, 91.0f);
    EXPECT_EQ(Activated(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Progress(1).currentCheckpointNum, 0);
    EXPECT_EQ(track->GetBestLapTimeForPlayer(1), -1.0f);
}

TEST_F(LapsTest, AFinishIsReportedToTheRaceControllerOnce) {
    Setup(1);
    Pass(1, 0, 1.0f);
    Lap(1, 40.0f);
    EXPECT_TRUE(Progress(1).finished);
    EXPECT_EQ(control->racersFinishedNum, 1);
    Lap(1, 80.0f);
    Lap(1, 120.0f);
    EXPECT_EQ(control->racersFinishedNum, 1);
    EXPECT_EQ(Progress(1).lapTimes, (std::vector<float>{40.0f}));
}

TEST_F(LapsTest, LapOverrideMakesAOneLapRace) {
    Setup(3, 1);
    EXPECT_EQ(track->lapCount, 1);
    EXPECT_EQ(track->lapDisplay->text(), "1/1");
    Pass(1, 0, 0.5f);
    Lap(1, 40.0f);
    EXPECT_TRUE(Progress(1).finished);
    EXPECT_EQ(Progress(1).lapTimes, (std::vector<float>{40.0f}));
    EXPECT_EQ(track->GetBestLapTimeForPlayer(1), 40.0f);
    EXPECT_EQ(track->bestLapDisplay->text(), "");  // an opponent's lap is not shown
}

TEST_F(LapsTest, DuelAndDominationLapsStoreNoTime) {
    for (setup::GameMode mode : {setup::GameMode::Duel, setup::GameMode::Domination}) {
        setup::Global::gameMode = mode;
        Setup(2);
        // Domination numbers its passes one above the track's.
        const int shift = mode == setup::GameMode::Domination ? 1 : 0;
        for (int cp : {0, 1, 2, 0}) {
            Pass(0, cp + shift, 20.0f);
        }
        EXPECT_GE(Progress(0).currentLap, 1) << static_cast<int>(mode);
        EXPECT_EQ(Progress(0).lapTimes, (std::vector<float>{0.0f, 0.0f}));
        EXPECT_EQ(Progress(0).bestLapTime, -1.0f);
        Rebuild();
    }
}

TEST_F(LapsTest, DominationEndsWhenAnyCarReachesTheLastCheckpoint) {
    setup::Global::gameMode = setup::GameMode::Domination;
    Setup(3);
    Pass(1, 3, 12.0f);  // checkpoint 2 of the track, the last, by the opponent
    EXPECT_TRUE(race::Timer::stop);
    EXPECT_TRUE(rules->playerFinished);
    // Once decided, any checkpoint completes a lap.
    Pass(0, 2, 13.0f);
    EXPECT_EQ(Progress(0).currentLap, 1);
    Pass(0, 2, 14.0f);
    EXPECT_EQ(Progress(0).currentLap, 2);
}

TEST_F(LapsTest, SurvivalNeverCompletesALap) {
    setup::Global::gameMode = setup::GameMode::Survival;
    Setup(1);
    Pass(0, 0);
    Lap(0, 10.0f);
    EXPECT_EQ(Progress(0).currentLap, 0);
    EXPECT_FALSE(Progress(0).finished);
}

// Out-of-order passes: the wrong-way flag follows the last one of any car; the warning plays
// for the player only.
TEST_F(LapsTest, WrongWayRule) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> passes;  // car, checkpoint
        bool correctWay;
        int lastPassed;  // the player's lastPassedCheckpointNum afterwards
        bool warned;
    };
    const Case cases[] = {
        {"backwards from the grid across the last checkpoint", {{0, 2}}, false, 2, true},
        {"the last checkpoint right after the start line", {{0, 0}, {0, 2}}, false, 2, true},
        {"turned round on the last checkpoint", {{0, 0}, {0, 1}, {0, 2}, {0, 2}}, false, 2, true},
        {"then back through the one before",
         {{0, 0}, {0, 1}, {0, 2}, {0, 2}, {0, 1}},
         false,
         1,
         true},
        {"one step back after an in-order pass is not yet the wrong way",
         {{0, 0}, {0, 1}, {0, 0}},
         true,
         0,
         false},
        {"the last checkpoint after an out-of-order start line",
         {{0, 0}, {0, 0}, {0, 2}},
         false,
         2,
         true},
        {"an opponent going backwards sets the flag but warns nobody", {{1, 2}}, false, -1, false},
        {"an in-order pass leaves the flag as it was", {{0, 2}, {0, 0}}, false, 3, true},
        {"the next right-way out-of-order pass clears it", {{0, 2}, {0, 0}, {0, 0}}, true, 0, true},
        {"a whole lap the right way", {{0, 0}, {0, 1}, {0, 2}, {0, 0}}, true, 3, false},
    };
    for (const Case& c : cases) {
        Setup(3);
        for (const auto& [car, cp] : c.passes) {
            Pass(car, cp);
        }
        EXPECT_EQ(track->isGoingCorrectWayGlobal, c.correctWay) << c.name;
        EXPECT_EQ(Progress(0).lastPassedCheckpointNum, c.lastPassed) << c.name;
        EXPECT_EQ(WarningPlays(), c.warned) << c.name;
        Rebuild();
    }
}

TEST_F(LapsTest, ToggleCheckpointIsForThePlayerAndValidNumbersOnly) {
    Setup(1);
    track->ToggleCheckpoint(0, 2, true);
    track->ToggleCheckpoint(1, 1, true);
    track->ToggleCheckpoint(0, 3, true);
    track->ToggleCheckpoint(0, -1, true);
    EXPECT_EQ(Activated(), (std::vector<bool>{true, false, true}));
    track->ToggleCheckpoint(0, 0, false);
    EXPECT_EQ(Activated(), (std::vector<bool>{false, false, true}));
}

TEST_F(LapsTest, DestroyedControllerStopsListening) {
    Setup(1);
    const int listeners = TrackCheckpoint::PassedEvent.Count();
    ASSERT_GE(listeners, 1);
    // A second Init does not subscribe twice.
    track->Init(nullptr);
    EXPECT_EQ(TrackCheckpoint::PassedEvent.Count(), listeners);
    engine::DestroyImmediate(root);
    EXPECT_EQ(TrackCheckpoint::PassedEvent.Count(), listeners - 1);
    EXPECT_EQ(TrackController::instance, nullptr);
    Pass(0, 0);  // nobody left to count it
}

TEST_F(LapsTest, PassesOfUnknownCarsAreIgnored) {
    Setup(1);
    Pass(2, 0);
    Pass(-1, 0);
    EXPECT_EQ(Progress(0).currentCheckpointNum, -1);
    EXPECT_EQ(Progress(1).currentCheckpointNum, -1);
}

TEST_F(LapsTest, LapDisplayScalesInFromTwiceItsSize) {
    Setup(3);
    engine::Transform& label = track->lapDisplay->transform();
    RunFrames(1);
    EXPECT_GT(label.localScale().x, 1.5f);
    // Half a second of game time later it is back at rest.
    RunFrames(static_cast<int>(0.5f / (engine::Time::timeScale() / 60.0f)) + 2);
    EXPECT_TRUE(Near(label.localScale(), glm::vec3(1.0f)));
    // A new lap while the last one still scales in starts again from the rest size.
    track->UpdateLapDisplayForPlayer(1);
    RunFrames(3);
    track->UpdateLapDisplayForPlayer(2);
    RunFrames(40);
    EXPECT_TRUE(Near(label.localScale(), glm::vec3(1.0f)));
    EXPECT_EQ(track->lapDisplay->text(), "3/3");
}

}  // namespace
}  // namespace race
