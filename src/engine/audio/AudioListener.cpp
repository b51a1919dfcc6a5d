/*
 * Tracks enabled listeners in enabling order and holds the master volume and pause. Disabling the
 * newest listener makes the one enabled before it active again, since removal keeps the others'
 * order.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBus.h"

namespace engine {

void AudioListener::OnEnable() {
    live_.push_back(this);
}

void AudioListener::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

AudioListener* AudioListener::active() {
    return live_.empty() ? nullptr : live_.back();
}

void AudioListener::SetVolume(float volume) {
    if (std::isfinite(volume)) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioListener::ResetState() {
    volume_ = 1.0f;
    pause_ = false;
    AudioBuses::ResetState();
}

}  // namespace engine
