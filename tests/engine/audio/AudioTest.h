#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

// A headless engine with the mixer on a null device and the listener at full volume.
class AudioTest : public EngineTest {
protected:
    AudioTest() {
        engine::AudioListener::ResetState();
        auto owned = std::make_unique<engine::NullAudioDevice>();
        device = owned.get();
        audio = engine.AddSystem(std::make_unique<engine::AudioSystem>(std::move(owned)));
    }
    ~AudioTest() override { engine::AudioListener::ResetState(); }

    engine::AudioSource* Source(engine::AudioClipPtr clip, glm::vec3 position = {}) {
        engine::GameObject* go = engine::GameObject::Create("Source");
        go->transform().SetPosition(position);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    // What the sources summed to, before the mix's head-room: the device's samples over
    // kHeadroomGain (below the limiter's ceiling, where these tests stay).
    std::vector<float> Mixed() const {
        std::vector<float> s = device->samples();
        for (float& v : s) {
            v /= engine::AudioSystem::kHeadroomGain;
        }
        return s;
    }

    // The left channel of what the sources summed to last, newest `frames` frames.
    std::vector<float> Left(size_t frames) const {
        const std::vector<float> s = Mixed();
        std::vector<float> left;
        for (size_t i = s.size() - frames * 2; i < s.size(); i += 2) {
            left.push_back(s[i]);
        }
        return left;
    }

    engine::NullAudioDevice* device = nullptr;
    engine::AudioSystem* audio = nullptr;
};

inline engine::AudioClipPtr ConstantClip(float value, int frames, int rate = 48000) {
    return std::make_shared<const engine::AudioClip>(
        "Constant", std::vector<float>(static_cast<size_t>(frames), value), 1, rate);
}

inline engine::AudioClipPtr SineClip(double hz, double seconds, int rate = 48000) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * i / rate));
    }
    return std::make_shared<const engine::AudioClip>("Sine", std::move(s), 1, rate);
}

// Sign changes; a sine of f Hz over d seconds has about 2 f d.
inline int ZeroCrossings(const std::vector<float>& s) {
    int count = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) {
            ++count;
        }
    }
    return count;
}

// Frequency estimated from zero crossings.
inline double CrossingHz(const std::vector<float>& s, int rate) {
    return ZeroCrossings(s) / 2.0 / (static_cast<double>(s.size()) / rate);
}

// Power of one frequency (Goertzel), normalised by length.
inline double PowerAt(const std::vector<float>& s, double hz, int rate) {
    const double w = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (float x : s) {
        const double s0 = x + w * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = static_cast<double>(s.size());
    return (s1 * s1 + s2 * s2 - w * s1 * s2) / (n * n);
}
