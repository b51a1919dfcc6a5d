#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// The software mixer. At the end of every frame it mixes the frame's real time of audio
// (the wall clock in a window, the fixed frame time headless, so headless output repeats
// exactly) from every playing source into one stereo buffer at kSampleRate and hands it to
// the device. Per source: volume x mute x distance attenuation x its bus's volume x the
// listener's master volume; the sum is clamped to -1..1. While the listener is paused the mix is
// silence and no source advances. Game time scale does not touch audio.
class AudioSystem : public EngineSystem {
public:
    static constexpr int kSampleRate = 48000;

    // Throws std::invalid_argument without a device.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void EndFrame() override;
    // Mixes exactly this many frames into the device.
    void Mix(int frames);

    AudioDevice& device() const { return *device_; }
    // The system of the running engine; null when none runs.
    static AudioSystem* current() { return current_; }

private:
    static inline AudioSystem* current_ = nullptr;

    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
    double pendingFrames_ = 0.0;  // the fraction of a frame carried to the next mix
};

}  // namespace engine
