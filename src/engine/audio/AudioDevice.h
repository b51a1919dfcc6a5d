#pragma once

#include <span>

namespace engine {

// Where the mixer's output goes: interleaved stereo float frames at AudioSystem::kSampleRate.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Submit(std::span<const float> stereoSamples) = 0;
};

}  // namespace engine
