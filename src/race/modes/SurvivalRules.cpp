/*
 * Eliminates the last car whenever the one just ahead of it passes a mode checkpoint. mode.last
 * holds the place of the last car still in and drops with each elimination, while
 * eliminatedPlayers rises and decides both the end of the race and the player's result.
 */
#include "race/modes/SurvivalRules.h"

#include <string>

#include "career/GameTexts.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentScheduler.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackController.h"
#include "vehicle/Car.h"

namespace race {

void SurvivalRules::CheckpointPassed(GameModeController& mode, int carID, int /*num*/,
                                     bool /*alreadyPassed*/) const {
    // With mode.last at 4, only a car standing third triggers an elimination; afterwards it takes
    // the one standing second.
    if (mode.Standing(carID) != mode.last - 1) {
        return;
    }
    const int n = mode.CarCount();
    for (int i = 0; i < n; ++i) {
        if (mode.Standing(i) != mode.last) {
            continue;
        }
        mode.SetCarActive(i, false);
        --mode.last;
        ++mode.eliminatedPlayers;
        if (TrackController* track = TrackController::instance) {
            track->UpdatePosForSurvival();
        }
        const RaceView* view = mode.View();
        engine::GameObject* message =
            view != nullptr ? view->ModeLabelObject(ModeLabel::SurvivalMessage) : nullptr;
        // The message is optional: without a HUD or its label the elimination still counts.
        if (message != nullptr) {
            const vehicle::Car* car = mode.gameController->cars[static_cast<size_t>(i)].get();
            mode.SetLabel(ModeLabel::SurvivalMessage,
                          (car != nullptr ? car->playerName : "") + " " +
                              std::string(career::GameTexts::Get("已被淘汰")));
            message->SetActive(true);
            mode.elementToHide = message;
            ComponentScheduler::Reschedule(mode, CS_TASK(GameModeController::HideElement),
                                           kMessageSeconds);
        }
        if (i == 0 || mode.eliminatedPlayers >= kEliminationsToEnd) {
            mode.SurvivalStop();
        }
        // One pass removes one car. mode.last is already lower, so going on could match another
        // car and remove it too.
        return;
    }
}

std::optional<int> SurvivalRules::StartStanding(TrackController& track, int carID) const {
    // Until the player has come round to buoy 0 it is kept in last place.
    const int b0 = track.carsBuoys[0];
    // At or before the start buoy the player is held last while tmp is unset, and once it is set
    // only while its buoy is below prevCarBuoy.
    if (carID == 0 && b0 <= track.startBuoy && (b0 < track.prevCarBuoy || !track.tmp)) {
        return track.carCount();
    }
    return std::nullopt;
}

void SurvivalRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    // The place comes from the controller, not from carID, so finishPlace must be set before this
    // call; 0 is the winner.
    const int place = mode.finishPlace;
    control.WriteLine(place, carID, place != 0 ? "Eliminated" : "Winner");
}

int SurvivalRules::ResultValue(const GameModeController& mode, int playerStanding) const {
    // The player's own elimination is not counted: a win after three eliminations gives 3, going
    // out second gives 2 - 1 = 1.
    return mode.eliminatedPlayers - (playerStanding != 1 ? 1 : 0);
}

}  // namespace race
