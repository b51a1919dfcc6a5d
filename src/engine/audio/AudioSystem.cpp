/*
 * Turns elapsed real time into sound: EndFrame converts the frame's seconds to whole sample
 * frames, Mix sums the playing sources into buffer_, Limit scales that sum in place, and the
 * device receives the result. The fractional remainder and the limiter gain live on between calls,
 * so the output does not depend on each frame starting afresh.
 */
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
    // A system built later may have replaced this one in current_, so only the one still
    // registered clears it.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void AudioSystem::EndFrame() {
    pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * kSampleRate;
    // The frame time is a float; a small tolerance keeps 1/60 s from losing a frame to rounding.
    const double whole = std::floor(pendingFrames_ + 1e-3);
    // The remainder can go slightly negative: 799.9995 pending mixes 800 frames and leaves
    // -0.0005, which the next frame repays, so the tolerance adds no drift.
    pendingFrames_ -= whole;
    if (whole > 0.0) {
        Mix(static_cast<int>(whole));
    }
}

void AudioSystem::Limit() {
    static const float release =
        std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(kSampleRate)));
    for (size_t i = 0; i + 1 < buffer_.size(); i += 2) {
        const float left = buffer_[i] * kHeadroomGain;
        const float right = buffer_[i + 1] * kHeadroomGain;
        const float peak = std::max(std::abs(left), std::abs(right));
        const float target = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
        // A frame peaking at 1.78 has target 0.5, and the gain falls to it at once. With quiet
        // input after that, the gap to 1 shrinks by release each frame: 0.2 s later the gain is
        // about 0.82.
        limiterGain_ = target < limiterGain_ ? target : target - (target - limiterGain_) * release;
        buffer_[i] = std::clamp(left * limiterGain_, -1.0f, 1.0f);
        buffer_[i + 1] = std::clamp(right * limiterGain_, -1.0f, 1.0f);
    }
}

void AudioSystem::Mix(int frames) {
    if (frames <= 0) {
        return;
    }
    buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // A paused listener still submits the zeroed buffer, and the limiter gain stays where it was.
    if (!AudioListener::pause()) {
        const float master = AudioListener::volume();
        for (AudioSource* s : AudioSource::allSources()) {
            if (!s->isPlaying()) {
                continue;
            }
            // clamp lets NaN through, and one such source would spoil the whole sum, so a
            // non-finite volume counts as silence.
            const float volume =
                std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) : 0.0f;
            const float gain =
                s->mute ? 0.0f : volume * s->Attenuation() * AudioBuses::Volume(s->bus) * master;
            if (gain > 0.0f) {
                s->Mix(buffer_, kSampleRate, gain);
            } else {
                // Inaudible sources skip the mixing but move on by the same number of frames, so
                // they keep time.
                s->Advance(frames, kSampleRate);
            }
        }
        Limit();
    }
    device_->Submit(buffer_);
}

}  // namespace engine
