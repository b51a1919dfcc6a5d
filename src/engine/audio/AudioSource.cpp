/*
 * Plays clips as voices, each a clip with a fractional frame position. Play and PlayOneShot only
 * set voices up at position 0; Mix or Advance then moves them, one with output and one without,
 * and drops those that end. Enabled sources are listed in the shared live_, which both disabling
 * and destruction clean up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Mixes one voice with linear interpolation between neighbouring clip frames. Returns false
// once a non-looping voice has run past its last frame.
bool MixVoice(const AudioClip& clip, double& position, double step, bool looping, float gain,
              std::span<float> out) {
    const int64_t frames = clip.frames();
    if (frames == 0) {
        return false;
    }
    const float* data = clip.samples().data();
    const bool mono = clip.channels() == 1;
    const size_t outFrames = out.size() / 2;
    for (size_t n = 0; n < outFrames; ++n) {
        // The position is below frames here: voices start at 0, and each step past the end wraps
        // or ends the voice. At 2.25, i is 2 and frac 0.25, so samples 0.4 and 0.8 give 0.5 before
        // gain.
        const auto i = static_cast<int64_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(i));
        // Past the last frame a looping voice reads on from the start; a one-off fades to 0.
        const bool hasNext = i + 1 < frames || looping;
        const int64_t next = i + 1 < frames ? i + 1 : 0;
        if (mono) {
            const float s0 = data[i];
            const float s1 = hasNext ? data[next] : 0.0f;
            const float v = gain * (s0 + (s1 - s0) * frac);
            // Output is added, not assigned, so voices and sources sharing the buffer sum
            // together.
            out[n * 2] += v;
            out[n * 2 + 1] += v;
        } else {
            for (int64_t c = 0; c < 2; ++c) {
                const float s0 = data[i * 2 + c];
                const float s1 = hasNext ? data[next * 2 + c] : 0.0f;
                out[n * 2 + static_cast<size_t>(c)] += gain * (s0 + (s1 - s0) * frac);
            }
        }
        position += step;
        if (position >= static_cast<double>(frames)) {
            if (!looping) {
                return false;
            }
            // fmod keeps the overshoot, so the loop stays in time: with 100 frames, 99.5 plus a
            // step of 1.5 is 101 and wraps to 1.
            position = std::fmod(position, static_cast<double>(frames));
        }
    }
    return true;
}

bool AdvanceVoice(const AudioClip& clip, double& position, double distance, bool looping) {
    const auto frames = static_cast<double>(clip.frames());
    position += distance;
    if (position < frames) {
        return true;
    }
    // An empty clip ends even when looping, as fmod by 0 would turn the position into NaN.
    if (!looping || frames == 0.0) {
        return false;
    }
    position = std::fmod(position, frames);
    return true;
}

// Clip frames to move per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz output gives 1.0.
// The lower pitch limit keeps the step above zero, so a one-off voice does reach its end.
double Step(float pitch, const AudioClip& clip, int outputRate) {
    const float p = std::isfinite(pitch)
                        ? std::clamp(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch)
                        : 1.0f;
    return static_cast<double>(p) * clip.sampleRate() / outputRate;
}

}  // namespace

AudioSource::~AudioSource() {
    // Leaves no dangling pointer in live_; does nothing if OnDisable already removed it.
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void AudioSource::OnEnable() {
    live_.push_back(this);
}

void AudioSource::OnDisable() {
    Stop();
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void AudioSource::Play() {
    if (clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // The voice shares ownership of the clip, so assigning another to `clip` does not affect what
    // is already playing. One-shots carry on.
    main_ = Voice{clip, 0.0, 1.0f};
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (oneShot == nullptr || !isActiveAndEnabled()) {
        return;
    }
    if (oneShots_.size() >= kMaxOneShots) {
        // Voices are appended, so the first is the oldest.
        oneShots_.erase(oneShots_.begin());
    }
    // A negative or non-finite scale becomes silence; values above 1 are kept and amplify.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    oneShots_.push_back(Voice{std::move(oneShot), 0.0, scale});
}

float AudioSource::time() const {
    if (!main_) {
        return 0.0f;
    }
    // Measured in clip time, whatever the pitch: frame 22050 of a 44100 Hz clip reads 0.5.
    return static_cast<float>(main_->position / main_->clip->sampleRate());
}

float AudioSource::Attenuation() const {
    const AudioListener* listener = AudioListener::active();
    if (!spatial || listener == nullptr) {
        return 1.0f;
    }
    const float distance = glm::length(transform().position() - listener->transform().position());
    // The floor keeps a zero or negative minDistance from making the gain zero or negative.
    const float nearest = std::max(minDistance, 1e-3f);
    // Written as a negation so that a NaN distance is silent too. With minDistance 1, a distance
    // of 4 gives 0.25.
    if (!(distance < maxDistance)) {
        return 0.0f;
    }
    return distance <= nearest ? 1.0f : nearest / distance;
}

void AudioSource::Mix(std::span<float> out, int outputRate, float gain) {
    if (main_ && !MixVoice(*main_->clip, main_->position, Step(pitch, *main_->clip, outputRate),
                           loop, gain, out)) {
        main_.reset();
    }
    // The predicate does the mixing: erase_if calls it once per voice, so each one-shot is added
    // once and removed when it ends.
    std::erase_if(oneShots_, [&](Voice& v) {
        return !MixVoice(*v.clip, v.position, Step(pitch, *v.clip, outputRate), false,
                         gain * v.volumeScale, out);
    });
}

// Uses the same Step as Mix, so a source that becomes audible again resumes where it would have
// been.
void AudioSource::Advance(int frames, int outputRate) {
    if (main_ && !AdvanceVoice(*main_->clip, main_->position,
                               Step(pitch, *main_->clip, outputRate) * frames, loop)) {
        main_.reset();
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        return !AdvanceVoice(*v.clip, v.position, Step(pitch, *v.clip, outputRate) * frames, false);
    });
}

}  // namespace engine
