#include "engine/core/Time.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        fixedDeltaTime_ = seconds;
    }
}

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
