#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

NullAudioDevice::NullAudioDevice(int64_t keptFrames)
    : keptFrames_(std::max<int64_t>(keptFrames, 0)) {}

void NullAudioDevice::Submit(std::span<const float> stereoSamples) {
    framesSubmitted_ += static_cast<int64_t>(stereoSamples.size()) / 2;
    samples_.insert(samples_.end(), stereoSamples.begin(), stereoSamples.end());
    // Trimming only when twice the tail has built up keeps the copying amortised.
    const auto kept = static_cast<size_t>(keptFrames_ * 2);
    if (samples_.size() > 2 * kept) {
        samples_.erase(samples_.begin(), samples_.end() - static_cast<std::ptrdiff_t>(kept));
    }
}

}  // namespace engine
