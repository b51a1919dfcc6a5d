#include "race/modes/LapRace3xRules.h"

#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackController.h"

namespace race {

void LapRace3xRules::SetUp(GameModeController& mode) const {
    if (TrackController* track = TrackController::instance) {
        track->lapCount = kLaps;
        track->UpdateLapsOnInit();
        if (mode.gameController != nullptr) {
            track->SetupCars(mode.gameController->cars);
        } else {
            track->SetupCars({});
        }
    }
}

std::optional<int> LapRace3xRules::StartStanding(TrackController& track, int carID) const {
    const int n = track.carCount();
    const auto lap = [&track](int x) {
        return track.playerProgresses[static_cast<size_t>(x)].currentLap;
    };
    const auto buoy = [&track](int x) { return track.carsBuoys[static_cast<size_t>(x)]; };
    // Until the player has come round to buoy 0 it is kept in last place.
    if (carID == 0 && buoy(0) <= track.startBuoy && !track.tmp) {
        return n;
    }
    if (n < 4) {
        return std::nullopt;
    }
    const std::vector<bool>& passed = track.passedStart;
    const bool allPassed = passed[0] && passed[1] && passed[2] && passed[3];
    const bool sameLap = lap(carID) == lap(1) && lap(carID) == lap(2) && lap(carID) == lap(3);
    bool inWindow = false;
    for (int x = 0; x < 4; ++x) {
        inWindow |= buoy(x) >= kWindowFirst && buoy(x) <= kWindowLast;
    }
    if (allPassed && !(sameLap && !inWindow)) {
        int below = 0;
        for (int x = 0; x < 4; ++x) {
            below += buoy(x) < buoy(carID) ? 1 : 0;
        }
        return 4 - below;
    }
    return std::nullopt;
}

int LapRace3xRules::ResultValue(const GameModeController& /*mode*/, int playerStanding) const {
    return playerStanding;
}

}  // namespace race
