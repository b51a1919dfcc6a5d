/*
 * Sets the track up for this mode's lap count and uses the player's standing as the result.
 */
#include "race/modes/LapRace3xRules.h"

#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackController.h"

namespace race {

void LapRace3xRules::SetUp(GameModeController& mode) const {
    if (TrackController* track = TrackController::instance) {
        // Set first, so that the lap update and the car setup below both run with the new count.
        track->lapCount = kLaps;
        track->UpdateLapsOnInit();
        if (mode.gameController != nullptr) {
            track->SetupCars(mode.gameController->cars);
        } else {
            track->SetupCars({});
        }
    }
}

int LapRace3xRules::ResultValue(const GameModeController& /*mode*/, int playerStanding) const {
    return playerStanding;
}

}  // namespace race
