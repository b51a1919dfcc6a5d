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
// listener's master volume. The sum gets kHeadroomGain of head-room (a few engines, the
// beeps and the music at once would otherwise sit at full scale), then a peak limiter holds
// it under kLimiterCeiling: where a stereo frame would pass the ceiling the gain drops at once
// to what keeps it there, and recovers towards 1 over kLimiterReleaseSeconds; its gain carries
// from one mix to the next. A clamp to -1..1 stays as the last guard.
// While the listener is paused the mix is silence and no source advances. Game time scale
// does not touch audio.
class AudioSystem : public EngineSystem {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kHeadroomGain = 0.5f;     // -6 dB
    static constexpr float kLimiterCeiling = 0.89f;  // -1 dBFS
    static constexpr float kLimiterReleaseSeconds = 0.2f;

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
    // Head-room and the peak limiter over the summed buffer.
    void Limit();

    static inline AudioSystem* current_ = nullptr;

    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
    double pendingFrames_ = 0.0;  // the fraction of a frame carried to the next mix
    float limiterGain_ = 1.0f;
};

}  // namespace engine
