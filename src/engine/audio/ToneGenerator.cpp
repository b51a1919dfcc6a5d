/*
 * Creates and shapes mono sample buffers that callers pass from step to step. Tones and noise are
 * added to what a buffer already holds, whereas filters and envelopes rewrite it, so the order of
 * calls changes the sound. Only AddNoise alters the generator, by advancing its random state.
 */
#include "engine/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A zero state would stay zero under the xorshift steps, so seed 0 becomes 1.
ToneGenerator::ToneGenerator(int sampleRate, uint32_t seed)
    : sampleRate_(std::max(sampleRate, 1)), state_(seed == 0 ? 1u : seed) {}

// Rounds to the nearest frame; negative times give 0.
int64_t ToneGenerator::Frames(float seconds) const {
    return std::max<int64_t>(std::llround(static_cast<double>(seconds) * sampleRate_), 0);
}

std::vector<float> ToneGenerator::Silence(float seconds) const {
    return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f);
}

void ToneGenerator::AddTone(std::vector<float>& buffer, float startHz, float endHz,
                            float amplitude) const {
    const double n = static_cast<double>(buffer.size());
    double phase = 0.0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] += amplitude * static_cast<float>(std::sin(phase));
        // The phase is summed from the current frequency sample by sample, which keeps the wave
        // continuous while the pitch glides. The fraction stops one step short of 1, so endHz is
        // approached but not quite reached.
        const double hz = startHz + (endHz - startHz) * (static_cast<double>(i) / n);
        phase += 2.0 * std::numbers::pi * hz / sampleRate_;
    }
}

void ToneGenerator::AddNoise(std::vector<float>& buffer, float amplitude) {
    for (float& s : buffer) {
        // xorshift32: tiny, fast and the same on every platform.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        const float unit = static_cast<float>(state_) / 4294967295.0f;
        s += amplitude * (unit * 2.0f - 1.0f);
    }
}

float ToneGenerator::Coefficient(float cutoffHz) const {
    const double hz = std::clamp(static_cast<double>(cutoffHz), 1.0, sampleRate_ * 0.45);
    // The share of the gap to the input that the filter closes per sample: at 48 kHz a 400 Hz
    // cutoff gives about 0.051. Higher cutoffs follow the input faster.
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / sampleRate_));
}

void ToneGenerator::LowPass(std::vector<float>& buffer, float startHz, float endHz) const {
    const float n = static_cast<float>(buffer.size());
    // The filter starts from rest, so the first samples rise from zero.
    float y = 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float a = Coefficient(startHz + (endHz - startHz) * (static_cast<float>(i) / n));
        y += a * (buffer[i] - y);
        buffer[i] = y;
    }
}

void ToneGenerator::HighPass(std::vector<float>& buffer, float cutoffHz) const {
    const float a = Coefficient(cutoffHz);
    float y = 0.0f;
    for (float& s : buffer) {
        y += a * (s - y);
        s -= y;
    }
}

// A 5 ms ramp at 48 kHz is 240 frames: sample 0 becomes 0 and sample 120 is halved. Each ramp is
// cut to the buffer's length, and where the two overlap their gains multiply.
void ToneGenerator::Fade(std::vector<float>& buffer, float inSeconds, float outSeconds) const {
    const auto size = static_cast<int64_t>(buffer.size());
    const int64_t in = std::min(Frames(inSeconds), size);
    const int64_t out = std::min(Frames(outSeconds), size);
    for (int64_t i = 0; i < in; ++i) {
        buffer[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (int64_t i = 0; i < out; ++i) {
        buffer[static_cast<size_t>(size - 1 - i)] *=
            static_cast<float>(i) / static_cast<float>(out);
    }
}

void ToneGenerator::Decay(std::vector<float>& buffer, float timeConstantSeconds) const {
    // The floor of 0.1 ms avoids dividing by zero. After one time constant the gain is 1/e, about
    // 0.37.
    const double perFrame = std::exp(-1.0 / (std::max(timeConstantSeconds, 1e-4f) * sampleRate_));
    double gain = 1.0;
    for (float& s : buffer) {
        s *= static_cast<float>(gain);
        gain *= perFrame;
    }
}

void ToneGenerator::Normalize(std::vector<float>& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0.0f) {
        for (float& s : buffer) {
            s *= peak / loudest;
        }
    }
}

AudioClipPtr ToneGenerator::MakeClip(std::string name, std::vector<float> samples) const {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), 1, sampleRate_);
}

}  // namespace engine
