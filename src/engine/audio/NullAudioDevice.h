#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The headless backend: plays nothing and keeps the most recent mixed frames for inspection.
// Only a bounded tail is kept (between keptFrames and twice that) so a long headless race does
// not grow without limit.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr int64_t kDefaultKeptFrames = 48000 * 10;

    explicit NullAudioDevice(int64_t keptFrames = kDefaultKeptFrames);

    void Submit(std::span<const float> stereoSamples) override;

    // Interleaved stereo samples of the most recent frames, oldest first.
    const std::vector<float>& samples() const { return samples_; }
    int64_t framesKept() const { return static_cast<int64_t>(samples_.size()) / 2; }
    int64_t framesSubmitted() const { return framesSubmitted_; }
    void Clear() { samples_.clear(); }

private:
    int64_t keptFrames_;
    int64_t framesSubmitted_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
