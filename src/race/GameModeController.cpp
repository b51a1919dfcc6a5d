#include "race/GameModeController.h"

#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/Global.h"

namespace race {

void GameModeController::OnDestroy() {
    StopGameModeEvents();
    if (instance == this) {
        instance = nullptr;
    }
}

void GameModeController::Init() {
    // A restart must not leave the previous run's handler behind.
    StopGameModeEvents();
    instance = this;
    gameMode = Global::gameMode;
    gameController = GameController::instance;
    playerFinished = false;
    firstPassed = 0;
    opFirstPassed = 0;
    prevPos = nullptr;
    carPos = nullptr;
    traveledDistance = 0;
    enduranceStop = false;
    timeAsFirst = 0.0f;
    timeOponentFirst = 0.0f;
    bestSpeedPassVal = 0;
    last = 4;
    eliminatedPlayers = 0;
    finishPlace = 0;
    elementToHide = nullptr;
    collectedFindings = 0;
    findingsTimesUp = false;
    overtakeCheckStart = false;
    overtakeIsFirst = false;
    playerPassedStart = false;
    kothPoints.fill(0);
}

void GameModeController::Restart() {
    Init();
}

void GameModeController::StopGameModeEvents() {
    GameModeCheckpoint::PassedEvent.Remove(checkpointHandler);
    checkpointHandler = kNoSubscription;
}

}  // namespace race
