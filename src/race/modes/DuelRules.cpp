/*
 * Scores which of two cars reaches each checkpoint first and derives standings, finish lines and
 * the result from those counts. SetUp detaches the track from its own checkpoint event, and
 * CheckpointPassed then forwards each pass to the track by hand, after the scores are updated.
 */
#include "race/modes/DuelRules.h"

#include <string>

#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"

namespace race {

void DuelRules::SetUp(GameModeController& mode) const {
    // From now on the mode's checkpoints drive the laps.
    if (TrackController* track = TrackController::instance) {
        // Without this the track would go on handling its own checkpoints besides the passes
        // forwarded by CheckpointPassed.
        TrackCheckpoint::PassedEvent.RemoveOwner(track);
    }
    if (RaceView* view = mode.View()) {
        mode.SetLabel(ModeLabel::DuelFirsts, "0");
        view->ResetForDuel();
    }
}

void DuelRules::CheckpointPassed(GameModeController& mode, int carID, int num,
                                 bool alreadyPassed) const {
    // Only the first car through scores, but the later one still reaches the track call below,
    // which needs both cars' passes.
    if (!alreadyPassed) {
        if (carID == 0) {
            ++mode.firstPassed;
            mode.SetLabel(ModeLabel::DuelFirsts, std::to_string(mode.firstPassed));
        } else {
            ++mode.opFirstPassed;
        }
    }
    if (num == kDecidingCheckpoint) {
        // Set before the track is told, so whatever the pass sets off there already sees the flag.
        mode.playerFinished = true;
    }
    if (TrackController* track = TrackController::instance) {
        track->CheckpointPassed(carID, num);
    }
}

std::optional<int> DuelRules::StandingOverride(const TrackController& /*track*/,
                                               const GameModeController* mode, int carID) const {
    const int own = mode != nullptr ? (carID == 0 ? mode->firstPassed : mode->opFirstPassed) : 0;
    const int other = mode != nullptr ? (carID == 0 ? mode->opFirstPassed : mode->firstPassed) : 0;
    // A tie gives both cars standing 1, as does a missing mode, which counts as 0 to 0.
    return own < other ? 2 : 1;
}

bool DuelRules::WritesLineFor(const GameController& control, int carID) const {
    // The opponent's line is written once: by its own finish or by the player's.
    return carID == 0 || !control.oponentFinished;
}

void DuelRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    if (carID == 0) {
        int place = 1;
        // Two of three firsts cannot be overtaken. Places are zero-based here, so the winner's
        // line is 0.
        if (mode.firstPassed >= 2) {
            control.playerFinishedFirst = true;
            place = 0;
        }
        control.WriteLine(place, 0, std::to_string(mode.firstPassed));
        if (!control.oponentFinished) {
            control.RaceFinished(1);
        }
        return;
    }
    // The opponent gets what the player left of the three checkpoints: 2 firsts for the player
    // leave 1.
    control.WriteLine(control.playerFinishedFirst ? 1 : 0, carID,
                      std::to_string(kCheckpoints - mode.firstPassed));
    control.oponentFinished = true;
}

int DuelRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    return mode.firstPassed;
}

}  // namespace race
