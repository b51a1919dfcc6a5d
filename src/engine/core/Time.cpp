/*
 * Checks new clock settings and puts the clock back to its starting state. A refused value leaves
 * the old one in place.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
    if (std::isfinite(scale)) {
        timeScale_ = scale < 0.0f ? 0.0f : scale;
    }
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) {
        fixedDeltaTime_ = seconds;
    }
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) {
        maximumDeltaTime_ = seconds;
    }
}

// These values repeat the initialisers in Time.h, so a change there is needed here as well.
void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realtime_ = 0.0;
    fixedTime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    targetFrameRate_ = 60;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
