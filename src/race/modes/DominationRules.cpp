#include "race/modes/DominationRules.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "race/modes/ModeSupport.h"
#include "vehicle/Car.h"

namespace race {
namespace {

// The race timer's rate against the game clock.
constexpr float kTimerRate = 1.3f / 1.5f;

}  // namespace

void DominationRules::SetUp(GameModeController& /*mode*/) const {
    // The race is decided at the last checkpoint before the line, which in this mode is
    // numbered checkpointCount.
    TrackController* track = TrackController::instance;
    if (track != nullptr && !track->checkpoints.empty()) {
        track->checkpointCount = static_cast<int>(track->checkpoints.size()) - 1;
    }
}

void DominationRules::Update(GameModeController& mode) const {
    if (mode.playerFinished || !Timer::isRunning || Timer::stop) {
        return;
    }
    if (mode.Standing(0) == 1) {
        mode.timeAsFirst += engine::Time::deltaTime() * kTimerRate;
        mode.SetLabel(ModeLabel::DominationPlayer, Timer::FormatTime(mode.timeAsFirst));
        return;
    }
    mode.timeOponentFirst = std::max(Timer::time - mode.timeAsFirst, 0.0f);
    mode.SetLabel(ModeLabel::DominationOpponent, Timer::FormatTime(mode.timeOponentFirst));
}

std::optional<int> DominationRules::StartStanding(TrackController& track, int carID) const {
    return modes::KeptLastUntilLoopBegins(track, carID);
}

int DominationRules::DisplayedStanding(const GameModeController* mode, int /*standing*/) const {
    // The duel for the lead is decided by time spent in front, not by the buoys.
    const bool leading = mode == nullptr || mode->timeOponentFirst <= mode->timeAsFirst;
    return leading ? 1 : 2;
}

void DominationRules::TrackCheckpointPassed(TrackController& track, GameModeController* mode,
                                            int index) const {
    if (index == track.checkpointCount - 1) {
        Timer::stop = true;
        if (mode != nullptr) {
            mode->playerFinished = true;
        }
    }
}

void DominationRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    // The lines read the times the HUD shows.
    if (carID == 0) {
        int place = 1;
        if (mode.timeAsFirst > mode.timeOponentFirst) {
            control.playerFinishedFirst = true;
            place = 0;
        }
        control.WriteLine(place, 0, modes::LabelText(mode, ModeLabel::DominationPlayer));
        if (control.cars.size() > 1 && control.cars[1] != nullptr) {
            control.cars[1]->gameObject().SetActive(false);
        }
        control.RaceFinished(1);
        return;
    }
    control.WriteLine(control.playerFinishedFirst ? 1 : 0, carID,
                      modes::LabelText(mode, ModeLabel::DominationOpponent));
}

int DominationRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    const float lead = mode.timeAsFirst - mode.timeOponentFirst;
    return lead > 0.0f ? static_cast<int>(lead) : 0;
}

}  // namespace race
