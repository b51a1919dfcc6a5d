/*
 * Validates and cleans PCM data once at construction, so later readers can rely on whole frames
 * and finite samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate) {
    // Checked before the modulo below, which would divide by zero for 0 channels. The messages use
    // name_ because name has been moved from.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1 or 2");
    }
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    }
    if (samples_.size() % static_cast<size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': partial frame");
    }
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
}

}  // namespace engine
