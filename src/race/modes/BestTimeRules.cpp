/*
 * Shortens the lap to a fixed share of its checkpoints and reports the race time as the result.
 */
#include "race/modes/BestTimeRules.h"

#include <cmath>

#include "race/Timer.h"
#include "race/TrackController.h"

namespace race {

int BestTimeRules::CourseEnd(size_t checkpoints) {
    return static_cast<int>(std::lround(kCourseShareOfLap * static_cast<float>(checkpoints)));
}

void BestTimeRules::SetUp(GameModeController& /*mode*/) const {
    if (TrackController* track = TrackController::instance) {
        const int end = CourseEnd(track->checkpoints.size());
        track->checkpointCount = end;
        // Checkpoint `end` itself must stay, hence end + 1 entries: 60 become 36, numbered 0 to
        // 35. The test keeps resize from ever growing the list.
        if (track->checkpoints.size() > static_cast<size_t>(end) + 1) {
            track->checkpoints.resize(static_cast<size_t>(end) + 1);
        }
    }
}

int BestTimeRules::ResultValue(const GameModeController& /*mode*/, int /*playerStanding*/) const {
    return static_cast<int>(Timer::time);
}

}  // namespace race
