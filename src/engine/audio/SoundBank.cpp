/*
 * Synthesises the game's sounds as mono clips and works out how the two engine loops blend. Each
 * recipe fills a float buffer through a ToneGenerator, shapes it with filters and envelopes, and
 * hands it over as a clip. The shared clips sit in function-local statics, so each is built once,
 * on the first request, and later calls return the same pointer. Generators that add noise have
 * fixed seeds, so a sound has the same samples on every run.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneGenerator.h"

namespace engine {

namespace {

constexpr int kRate = AudioSystem::kSampleRate;

// Needs no normalising: a single sine at 0.6 already has its final level. The 5 ms attack is short
// enough to sound immediate, while the caller picks the release.
std::vector<float> Beep(ToneGenerator& gen, float hz, float seconds, float releaseSeconds) {
    std::vector<float> s = gen.Silence(seconds);
    gen.AddTone(s, hz, hz, 0.6f);
    gen.Fade(s, 0.005f, releaseSeconds);
    return s;
}

}  // namespace

// At 3000 rpm t is 0.5, so the low loop plays at pitch 2.0 and the high one at about 0.67, each at
// volume 0.707; the squares of the volumes add up to 1. Below 1500 rpm only the low loop is heard,
// still following the revs in pitch. Negative or non-finite revs count as 0.
SoundBank::EngineLayerMix SoundBank::EngineLayers(float rpm) {
    const float r = std::isfinite(rpm) ? std::max(rpm, 0.0f) : 0.0f;
    const float t = std::clamp((r - kEngineLowRpm) / (kEngineHighRpm - kEngineLowRpm), 0.0f, 1.0f);
    const float angle = t * std::numbers::pi_v<float> / 2.0f;
    return {r / kEngineLowRpm, std::cos(angle), r / kEngineHighRpm, std::sin(angle)};
}

// Generates a new clip on each call, unlike EngineLow and EngineHigh, which keep theirs. The
// firing rate is held to 10 to 400 Hz, so extreme revs still give a loop of sensible length.
AudioClipPtr SoundBank::EngineLoop(float rpm) {
    const double firingHz = std::clamp(static_cast<double>(rpm), 300.0, 12000.0) / 30.0;
    // A whole number of firing cycles in a whole number of frames, so the loop is seamless.
    const int64_t cycles = std::max<int64_t>(std::llround(0.5 * firingHz), 1);
    // The length follows from the rounded cycle count, not the other way round. At 1000 rpm the
    // firing rate is 33.33 Hz, half a second holds 16.67 cycles, which rounds to 17, and those
    // take 24480 frames. At 1500 rpm it is 25 cycles in 24000 frames.
    const auto frames = static_cast<int64_t>(std::llround(cycles * kRate / firingHz));
    const double t = std::clamp((rpm - 800.0) / (7000.0 - 800.0), 0.0, 1.0);
    // At 1500 rpm the exponent is about 1.5 and the sixth harmonic has 0.07 of the fundamental's
    // amplitude; at 4500 rpm it is about 1.06 and the share is 0.15.
    const double rolloff = 1.6 - 0.9 * t;  // harmonics fall off more slowly at high revs

    ToneGenerator gen(kRate, 7);
    std::vector<float> s(static_cast<size_t>(frames), 0.0f);
    for (int k = 1; k <= 6; ++k) {
        const double amplitude = 1.0 / std::pow(k, rolloff);
        for (int64_t n = 0; n < frames; ++n) {
            // Computed afresh from n rather than accumulated, so no rounding error builds up and
            // frame number frames would land on a whole number of turns, matching frame 0.
            const double phase = 2.0 * std::numbers::pi * k * cycles * n / frames;
            s[static_cast<size_t>(n)] += static_cast<float>(amplitude * std::sin(phase));
        }
    }
    // Rumble: noise low-passed around the loop twice, keeping the second pass, so the
    // filter starts where it ends and the wrap does not click; pulsed with the firing.
    std::vector<float> noise(static_cast<size_t>(frames), 0.0f);
    gen.AddNoise(noise, 1.0f);
    std::vector<float> twice = noise;
    twice.insert(twice.end(), noise.begin(), noise.end());
    const auto cutoff = static_cast<float>(400.0 + 1200.0 * t);
    gen.LowPass(twice, cutoff, cutoff);
    const double noiseLevel = 1.0 + 1.5 * t;
    for (int64_t n = 0; n < frames; ++n) {
        // Swings between 0.2 and 1.0 once per firing cycle. Because cycles is whole, the pulse
        // also joins up at the wrap.
        const double pulse = 0.6 + 0.4 * std::cos(2.0 * std::numbers::pi * cycles * n / frames);
        s[static_cast<size_t>(n)] +=
            static_cast<float>(noiseLevel * pulse * twice[static_cast<size_t>(frames + n)]);
    }
    // The raw sum grows with the revs as harmonics and noise get stronger; scaling to one peak
    // leaves the loudness balance to the volumes from EngineLayers.
    ToneGenerator::Normalize(s, 0.8f);
    return gen.MakeClip("Engine" + std::to_string(std::lround(rpm)), std::move(s));
}

AudioClipPtr SoundBank::EngineLow() {
    static const AudioClipPtr clip = EngineLoop(kEngineLowRpm);
    return clip;
}

AudioClipPtr SoundBank::EngineHigh() {
    static const AudioClipPtr clip = EngineLoop(kEngineHighRpm);
    return clip;
}

AudioClipPtr SoundBank::CountdownBeep() {
    static const AudioClipPtr clip = [] {
        ToneGenerator gen(kRate);
        return gen.MakeClip("CountdownBeep", Beep(gen, kBeepHz, kBeepSeconds, 0.02f));
    }();
    return clip;
}

// Same recipe as the countdown beep, with a release of 0.1 s instead of 0.02 s so the longer note
// ends more gently.
AudioClipPtr SoundBank::CountdownGo() {
    static const AudioClipPtr clip = [] {
        ToneGenerator gen(kRate);
        return gen.MakeClip("CountdownGo", Beep(gen, kGoHz, kGoSeconds, 0.1f));
    }();
    return clip;
}

AudioClipPtr SoundBank::Spark() {
    static const AudioClipPtr clip = [] {
        ToneGenerator gen(kRate, 11);
        std::vector<float> s = gen.Silence(0.35f);
        gen.AddNoise(s, 1.0f);
        gen.HighPass(s, 2500.0f);
        // Over 0.35 s this falls to about 0.7 percent of its start; the fade that follows takes
        // the remainder to zero. Normalising comes last because the filter and the decay both
        // change the peak.
        gen.Decay(s, 0.07f);
        gen.Fade(s, 0.002f, 0.02f);
        ToneGenerator::Normalize(s, 0.7f);
        return gen.MakeClip("Spark", std::move(s));
    }();
    return clip;
}

AudioClipPtr SoundBank::ButtonClick() {
    static const AudioClipPtr clip = [] {
        ToneGenerator gen(kRate, 13);
        std::vector<float> s = gen.Silence(0.04f);
        // The pitch drops during the click, and the noise is added before the decay so both die
        // away together. After 40 ms little more than 0.1 percent of the level is left.
        gen.AddTone(s, 2000.0f, 1200.0f, 1.0f);
        gen.AddNoise(s, 0.3f);
        gen.Decay(s, 0.006f);
        gen.Fade(s, 0.001f, 0.005f);
        ToneGenerator::Normalize(s, 0.6f);
        return gen.MakeClip("ButtonClick", std::move(s));
    }();
    return clip;
}

AudioClipPtr SoundBank::CarSwap() {
    static const AudioClipPtr clip = [] {
        ToneGenerator gen(kRate, 17);
        std::vector<float> s = gen.Silence(0.6f);
        gen.AddNoise(s, 1.0f);
        gen.LowPass(s, 300.0f, 5000.0f);
        // Added after the low-pass, so the opening filter sweep shapes only the noise and the tone
        // keeps its level.
        gen.AddTone(s, 400.0f, 1200.0f, 0.15f);
        // The two ramps together fill the 0.6 s, so the sound swells to the middle and sinks
        // straight back.
        gen.Fade(s, 0.3f, 0.3f);
        ToneGenerator::Normalize(s, 0.6f);
        return gen.MakeClip("CarSwap", std::move(s));
    }();
    return clip;
}

AudioClipPtr SoundBank::MenuMusic() {
    static const AudioClipPtr clip = [] {
        constexpr float kSeconds = 8.0f;
        constexpr int kBars = 4;
        constexpr int kStepsPerBar = 8;
        // A minor, F, C, G: root, third, fifth and octave of each chord, in Hz.
        constexpr float kChords[kBars][4] = {{220.0f, 261.63f, 329.63f, 440.0f},
                                             {174.61f, 220.0f, 261.63f, 349.23f},
                                             {130.81f, 164.81f, 196.0f, 261.63f},
                                             {196.0f, 246.94f, 293.66f, 392.0f}};
        // Indexes into the chord: up from root to octave and back down. The first bar starts 220,
        // 261.63, 329.63, 440 Hz.
        constexpr int kPattern[kStepsPerBar] = {0, 1, 2, 3, 2, 1, 2, 1};
        ToneGenerator gen(kRate, 29);
        std::vector<float> music = gen.Silence(kSeconds);
        // 384000 frames over 32 steps gives 12000 each, with no remainder. Other lengths or step
        // counts should also divide evenly, or a silent gap would be left at the loop's end.
        const int64_t stepFrames = static_cast<int64_t>(music.size()) / (kBars * kStepsPerBar);
        for (int bar = 0; bar < kBars; ++bar) {
            for (int step = 0; step < kStepsPerBar; ++step) {
                // A plucked note that dies away within its step.
                std::vector<float> note(static_cast<size_t>(stepFrames), 0.0f);
                const float hz = kChords[bar][kPattern[step]];
                gen.AddTone(note, hz, hz, 0.5f);
                gen.AddTone(note, hz * 2.0f, hz * 2.0f, 0.15f);
                gen.Decay(note, 0.09f);
                gen.Fade(note, 0.003f, 0.01f);
                // Bar 1, step 2 is the eleventh step, so it starts at frame 120000, 2.5 s in.
                const int64_t at = (bar * kStepsPerBar + step) * stepFrames;
                for (int64_t i = 0; i < stepFrames; ++i) {
                    music[static_cast<size_t>(at + i)] += note[static_cast<size_t>(i)];
                }
                // The chord's root held softly under the bar.
                if (step == 0) {
                    // The pad spans the whole bar. In the last bar it starts at 288000 and its
                    // 96000 frames end exactly at the buffer's end, so the additions stay in
                    // range.
                    std::vector<float> pad(static_cast<size_t>(stepFrames * kStepsPerBar), 0.0f);
                    // Half the root's frequency puts the pad an octave below the arpeggio, 110 Hz
                    // in the first bar.
                    gen.AddTone(pad, kChords[bar][0] * 0.5f, kChords[bar][0] * 0.5f, 0.25f);
                    gen.Fade(pad, 0.05f, 0.05f);
                    for (size_t i = 0; i < pad.size(); ++i) {
                        music[static_cast<size_t>(at) + i] += pad[i];
                    }
                }
            }
        }
        // Notes and pads overlap, so the peak is known only once all bars are in.
        ToneGenerator::Normalize(music, 0.5f);
        return gen.MakeClip("MenuMusic", std::move(music));
    }();
    return clip;
}

}  // namespace engine
