#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays the mix through SDL's audio queue (48 kHz stereo float; SDL converts for hardware
// that wants another format). Opened only for a window run. After an underrun a little
// silence is queued ahead so frame-time jitter does not crackle; a block that would push
// the queue past maxQueuedFrames is dropped so latency stays bounded.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int64_t kPrimeFrames = 2048;
    static constexpr int64_t kMaxQueuedFrames = 9600;

    // Throws std::runtime_error with SDL's reason when the audio subsystem or the device
    // cannot be opened.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // A device for a window run: SDL's when it opens, otherwise (no sound hardware) a null
    // device, with a warning.
    static std::unique_ptr<AudioDevice> OpenOrSilent();

    void Submit(std::span<const float> stereoSamples) override;
    int64_t queuedFrames() const;

private:
    void Queue(const float* samples, int64_t frames);

    uint32_t device_ = 0;
    bool warned_ = false;
};

}  // namespace engine
