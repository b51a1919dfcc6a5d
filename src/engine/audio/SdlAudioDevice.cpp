/*
 * Feeds mixed blocks to an SDL output device by pushing them into its queue, with no callback.
 * Submit looks at the queue depth first and then drops the block, primes an empty queue, or simply
 * appends. Both silence and sound go through Queue, which logs only the first failure.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {

namespace {
constexpr int64_t kBytesPerFrame = 2 * static_cast<int64_t>(sizeof(float));
}

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    }
    SDL_AudioSpec want{};
    want.freq = AudioSystem::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // SDL may not change the format, as the last argument is 0, so the byte arithmetic on
    // kBytesPerFrame holds whatever the hardware uses.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // The reason is copied before the subsystem shuts down, since later SDL calls can replace
        // the error text. The shutdown is done by hand because a throwing constructor never
        // reaches the destructor.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL audio device: " + reason);
    }
    // SDL opens devices paused; nothing plays until this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrSilent() {
    try {
        return std::make_unique<SdlAudioDevice>();
    } catch (const std::runtime_error& e) {
        LogWarning(std::string(e.what()) + "; playing without sound");
        // Keeping 0 frames makes the null device discard each block as it arrives.
        return std::make_unique<NullAudioDevice>(0);
    }
}

int64_t SdlAudioDevice::queuedFrames() const {
    return static_cast<int64_t>(SDL_GetQueuedAudioSize(device_)) / kBytesPerFrame;
}

void SdlAudioDevice::Submit(std::span<const float> stereoSamples) {
    const auto frames = static_cast<int64_t>(stereoSamples.size()) / 2;
    const int64_t queued = queuedFrames();
    // The limit is 200 ms at 48 kHz. With 8800 frames queued a block of 800 just fits; with 9000
    // queued it is dropped whole.
    if (queued + frames > kMaxQueuedFrames) {
        return;
    }
    // An empty queue means the first block or an underrun. The 2048 silent frames add about 43 ms
    // of slack before the sound.
    if (queued == 0) {
        const std::vector<float> silence(static_cast<size_t>(kPrimeFrames) * 2, 0.0f);
        Queue(silence.data(), kPrimeFrames);
    }
    Queue(stereoSamples.data(), frames);
}

void SdlAudioDevice::Queue(const float* samples, int64_t frames) {
    if (SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * kBytesPerFrame)) != 0 &&
        !warned_) {
        warned_ = true;
        LogWarning(std::string("SDL audio queue: ") + SDL_GetError());
    }
}

}  // namespace engine
