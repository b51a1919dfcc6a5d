#include "race/modes/BestTimeRules.h"

#include "race/Timer.h"
#include "race/TrackController.h"

namespace race {

void BestTimeRules::SetUp(GameModeController& /*mode*/) const {
    if (TrackController* track = TrackController::instance) {
        track->checkpointCount = kCheckpoints;
        if (track->checkpoints.size() > kCheckpoints + 1) {
            track->checkpoints.resize(kCheckpoints + 1);
        }
    }
}

int BestTimeRules::ResultValue(const GameModeController& /*mode*/, int /*playerStanding*/) const {
    return static_cast<int>(Timer::time);
}

}  // namespace race
