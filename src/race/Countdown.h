#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenOptions.h"

namespace engine {
class AudioSource;
class Material;
class TextMesh;
}  // namespace engine

namespace race {

// The start countdown: blank for 1 s, then "3", "2", "1" and "GO!" a second apart, each
// fading in while it grows from half size, fading out after 0.2 s; gone 1 s after "GO!".
// The routine starts over whenever the object becomes active, so playing it twice in a row
// begins again from the blank second.
class Countdown : public engine::Component {
public:
    // Tween settings of each digit.
    float fadeInSeconds = 0.15f;
    float scaleInSeconds = 0.3f;
    float fadeOutSeconds = 0.15f;
    engine::TweenOptions fadeIn{};
    engine::TweenOptions scaleIn{};
    engine::TweenOptions fadeOut{.delaySeconds = 0.2f};

    // Played with each digit / with "GO!".
    std::array<engine::AudioClipPtr, 2> soundClips{};

    // Taken by Init from the object, its text and its audio source.
    glm::vec3 initialScale{1.0f};
    engine::Ref<engine::TextMesh> text;
    engine::Material* material = nullptr;
    engine::Ref<engine::AudioSource> audioSource;

    Countdown();
    void Awake() override;
    void OnEnable() override;

    // Takes the initial scale, the text, its material and the audio source; only the first
    // call takes them.
    void Init();
    // Activates the object, which (re)starts the countdown.
    void Play();
    // Deactivates the object and stops its tweens.
    void Reset();
    engine::Routine CountdownRoutine();

private:
    void SetAlpha(float alpha);
    bool initialized_ = false;
};

}  // namespace race
