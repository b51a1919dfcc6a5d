/*
 * Checks that the mode controller's state and its event subscription last as long as one run and
 * no longer. Init reads the global game mode and publishes the controller as the shared instance.
 * Restart reads the global mode again, so a mode changed in between takes effect. Destroying the
 * object clears the instance and its own subscription.
 */
#include "engine/core/GameObject.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

namespace race {
namespace {

class GameModeControllerTest : public EngineTest {};

TEST_F(GameModeControllerTest, InitAndRestartPutTheModeBackToItsStartingState) {
    setup::Global::gameMode = setup::GameMode::Survival;
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<GameModeController>();
    mode->Init();
    EXPECT_EQ(GameModeController::instance, mode);
    EXPECT_EQ(mode->gameMode, setup::GameMode::Survival);
    EXPECT_EQ(mode->last, 4);

    // Each value set here differs from its starting one, so the checks after Restart cannot pass
    // on untouched fields.
    mode->playerFinished = true;
    mode->firstPassed = 3;
    mode->timeAsFirst = 12.5f;
    mode->last = 1;
    mode->finishPlace = 2;
    mode->kothPoints = {5, 6, 7, 8};
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 1);
    setup::Global::gameMode = setup::GameMode::KingOfTheHill;
    mode->Restart();

    EXPECT_EQ(mode->gameMode, setup::GameMode::KingOfTheHill);
    EXPECT_FALSE(mode->playerFinished);
    EXPECT_EQ(mode->firstPassed, 0);
    EXPECT_EQ(mode->timeAsFirst, 0.0f);
    EXPECT_EQ(mode->last, 4);
    EXPECT_EQ(mode->finishPlace, 0);
    EXPECT_EQ(mode->kothPoints, (std::array<int, 4>{0, 0, 0, 0}));
    // The previous run's handler does not outlive the restart; the new mode's takes its place.
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 1);
}

TEST_F(GameModeControllerTest, DestructionStopsTheModesEvents) {
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<GameModeController>();
    mode->Init();
    GameModeCheckpoint::PassedEvent.Add([](int, int, bool) {});  // someone else's
    // The id in checkpointHandler decides which handler goes: two are added here, and after the
    // destruction the other one still counts.
    mode->checkpointHandler = GameModeCheckpoint::PassedEvent.Add([](int, int, bool) {});
    engine::DestroyImmediate(&mode->gameObject());
    EXPECT_EQ(GameModeCheckpoint::PassedEvent.Count(), 1);
    EXPECT_EQ(GameModeController::instance, nullptr);
}

}  // namespace
}  // namespace race
