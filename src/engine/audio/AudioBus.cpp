/*
 * Sets a bus volume, testing for NaN first because clamp would pass it through.
 */
#include "engine/audio/AudioBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioBuses::SetVolume(AudioBus bus, float volume) {
    if (std::isfinite(volume)) {
        volumes_[Index(bus)] = std::clamp(volume, 0.0f, 1.0f);
    }
}

}  // namespace engine
