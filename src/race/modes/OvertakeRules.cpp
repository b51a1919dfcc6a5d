/*
 * Runs a countdown that ends once the player stands first or the time is gone. SetUp starts the
 * clock, and Update watches it and the standing, then stops the cars and has the controller finish
 * them. The two standing methods cooperate through the track's overtakePlayerPass flag.
 */
#include "race/modes/OvertakeRules.h"

#include "foundation/ComponentScheduler.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "race/modes/ModeSupport.h"

namespace race {

void OvertakeRules::SetUp(GameModeController& mode) const {
    modes::CountDownFrom(kSeconds);
    ComponentScheduler::Schedule(mode, CS_TASK(GameModeController::OvertakeControll), 0.0f);
}

void OvertakeRules::Update(GameModeController& mode) const {
    // Standings mean nothing on the grid.
    if (!mode.overtakeCheckStart ||
        (mode.gameController != nullptr && !mode.gameController->raceStarted)) {
        return;
    }
    const bool playerFirst = mode.Standing(0) == 1;
    // Goes on only when the player has newly taken first place or no time is left. Second place
    // with 30 s left returns; second place at 0 ends the race.
    if (!(playerFirst && !mode.overtakeIsFirst) && Timer::timeLeft > 0.0f) {
        return;
    }
    const int n = mode.CarCount();
    for (int i = 0; i < n; ++i) {
        mode.SetCarActive(i, false);
    }
    // Clearing overtakeCheckStart makes later frames return at the top, so the ending runs once.
    mode.overtakeIsFirst = true;
    mode.overtakeCheckStart = false;
    if (Timer* timer = Timer::instance) {
        timer->Stop();
    } else {
        Timer::isRunning = false;
    }
    mode.Finish(0);
    TrackController* track = TrackController::instance;
    // When the player leads, the rest are placed by car number, so car 2 gets position 3. On a
    // timeout the positions stay as the track has them.
    if (playerFirst) {
        for (int i = 1; i < n; ++i) {
            if (track != nullptr && i < track->carCount()) {
                track->playerProgresses[static_cast<size_t>(i)].currentPosition = i + 1;
            }
            mode.Finish(i);
        }
    } else {
        for (int i = 1; i <= 3; ++i) {
            mode.Finish(i);
        }
    }
}

std::optional<int> OvertakeRules::StartStanding(TrackController& track, int carID) const {
    return modes::KeptLastUntilLoopBegins(track, carID);
}

int OvertakeRules::AdjustStanding(const TrackController& track, const GameModeController* /*mode*/,
                                  int standing, bool playerAhead) const {
    // The player is held last by the start rule: the cars it is counted ahead of move up, so
    // that every place is taken once.
    if (track.overtakePlayerPass && playerAhead) {
        // A car ranked 3 behind the player becomes 2, which leaves 4 to the player.
        return standing - 1;
    }
    return standing;
}

void OvertakeRules::Finish(GameController& control, GameModeController& /*mode*/, int carID) const {
    const TrackController* track = control.track.get();
    // Without a track, or for a car beyond its count, the car number stands in for the place.
    // Lines count from zero, hence position - 1 below.
    const int position = track != nullptr && carID < track->carCount()
                             ? track->playerProgresses[static_cast<size_t>(carID)].currentPosition
                             : carID + 1;
    if (carID == 0) {
        const float left = Timer::timeLeft;
        control.WriteLine(position - 1, 0,
                          left <= 0.0f ? "0.00" : GameController::FormatHundredths(left));
        return;
    }
    control.WriteLine(position - 1, carID, "");
}

int OvertakeRules::ResultValue(const GameModeController& /*mode*/, int /*playerStanding*/) const {
    // Each value is truncated before subtracting: 120 with 45.7 s left gives 120 - 45 = 75. Fewer
    // seconds used is better, as the comparison is AtMost.
    return static_cast<int>(Timer::timeLimit) - static_cast<int>(Timer::timeLeft);
}

}  // namespace race
