/*
 * Writes a finishing car's default result line: the row comes from the controller's
 * racersFinishedNum, and the time stays empty when there is no track controller.
 */
#include "race/modes/ModeRules.h"

#include "race/GameController.h"
#include "race/TrackController.h"

namespace race {

void ModeRules::Finish(GameController& control, GameModeController& /*mode*/, int carID) const {
    PlaceByFinish(control, carID);
}

void ModeRules::PlaceByFinish(GameController& control, int carID) {
    const TrackController* track = control.track.get();
    control.WriteLine(control.racersFinishedNum, carID,
                      track != nullptr ? track->GetTotalTimeStringForPlayer(carID) : "");
}

}  // namespace race
