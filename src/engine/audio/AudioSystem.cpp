#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (device_ == nullptr) {
        throw std::invalid_argument("AudioSystem needs a device");
    }
    current_ = this;
}

AudioSystem::~AudioSystem() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

void AudioSystem::EndFrame() {
    pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * kSampleRate;
    // The frame time is a float; a small tolerance keeps 1/60 s from losing a frame to rounding.
    const double whole = std::floor(pendingFrames_ + 1e-3);
    pendingFrames_ -= whole;
    if (whole > 0.0) {
        Mix(static_cast<int>(whole));
    }
}

void AudioSystem::Mix(int frames) {
    if (frames <= 0) {
        return;
    }
    buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (!AudioListener::pause()) {
        const float master = AudioListener::volume();
        for (AudioSource* s : AudioSource::allSources()) {
            if (!s->isPlaying()) {
                continue;
            }
            const float volume =
                std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) : 0.0f;
            const float gain =
                s->mute ? 0.0f : volume * s->Attenuation() * AudioBuses::Volume(s->bus) * master;
            if (gain > 0.0f) {
                s->Mix(buffer_, kSampleRate, gain);
            } else {
                s->Advance(frames, kSampleRate);
            }
        }
        for (float& v : buffer_) {
            v = std::clamp(v, -1.0f, 1.0f);
        }
    }
    device_->Submit(buffer_);
}

}  // namespace engine
