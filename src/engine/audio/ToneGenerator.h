#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Building blocks for sounds made in code: mono float buffers at one sample rate, built by
// adding tones and noise and shaping them with filters and envelopes. Noise comes from the
// generator's own seeded sequence, so the same calls give the same sound and the game's
// random sequence is left alone.
class ToneGenerator {
public:
    explicit ToneGenerator(int sampleRate = 48000, uint32_t seed = 1);

    int sampleRate() const { return sampleRate_; }
    int64_t Frames(float seconds) const;
    std::vector<float> Silence(float seconds) const;

    // A sine gliding linearly from startHz to endHz over the buffer.
    void AddTone(std::vector<float>& buffer, float startHz, float endHz, float amplitude) const;
    // White noise, uniform in -amplitude..amplitude.
    void AddNoise(std::vector<float>& buffer, float amplitude);
    // One-pole low-pass whose cutoff glides from startHz to endHz.
    void LowPass(std::vector<float>& buffer, float startHz, float endHz) const;
    // The buffer less its one-pole low-pass: keeps what lies above cutoffHz.
    void HighPass(std::vector<float>& buffer, float cutoffHz) const;
    // Linear ramps at both ends, so a sound neither starts nor stops with a click.
    void Fade(std::vector<float>& buffer, float inSeconds, float outSeconds) const;
    // Exponential decay with this time constant.
    void Decay(std::vector<float>& buffer, float timeConstantSeconds) const;
    // Scales so the loudest sample reaches peak (silence stays silence).
    static void Normalize(std::vector<float>& buffer, float peak);

    AudioClipPtr MakeClip(std::string name, std::vector<float> samples) const;

private:
    float Coefficient(float cutoffHz) const;

    int sampleRate_;
    uint32_t state_;
};

}  // namespace engine
