/*
 * Runs the start countdown as a scheduled routine whose life is tied to the object being active.
 * Activation reaches OnEnable, which clears old tweens and restarts the routine; the routine ends
 * by deactivating its own object, so the next Play activates it afresh. Init must have run before
 * the routine, which reads the scale, text and material it stores.
 */
#include "race/Countdown.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"

namespace race {

Countdown::Countdown() {
    RegisterRoutine("CountdownRoutine", [this] { return CountdownRoutine(); });
}

void Countdown::Awake() {
    Init();
}

void Countdown::Init() {
    // A later call could catch the scale in the middle of a tween and keep that as the initial
    // one.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    initialScale = transform().localScale();
    text = GetComponentInChildren<engine::TextMesh>(true);
    material = text != nullptr ? text->material() : nullptr;
    audioSource = GetComponent<engine::AudioSource>();
}

void Countdown::OnEnable() {
    // Fades of an interrupted run would otherwise reach into the new one.
    engine::Tween::Stop(gameObject());
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(Countdown::CountdownRoutine));
}

void Countdown::Play() {
    if (gameObject().activeInHierarchy()) {
        // Already showing: start over as a fresh activation would.
        OnEnable();
        return;
    }
    gameObject().SetActive(true);
}

void Countdown::Reset() {
    gameObject().SetActive(false);
    engine::Tween::Stop(gameObject());
}

void Countdown::SetAlpha(float alpha) {
    if (material != nullptr) {
        material->SetColor(material->color().WithAlpha(alpha));
    }
}

engine::Routine Countdown::CountdownRoutine() {
    SetAlpha(0.0f);
    co_await engine::WaitSeconds(1.0);
    engine::GameObject& go = gameObject();
    // Four passes: 3, 2 and 1 use the first clip, 0 stands for "GO!" and uses the second. With the
    // blank second in front, the object goes inactive about 5 s after the start.
    for (int i = 3; i >= 0; --i) {
        transform().SetLocalScale(initialScale);
        if (text != nullptr) {
            text->SetText(i > 0 ? std::to_string(i) : "GO!");
        }
        // The last pass faded the text to 0, and the fade-in is given only its starting alpha, so
        // the full alpha it rises to has to be set first.
        SetAlpha(1.0f);
        engine::Tween::FadeFrom(go, 0.0f, fadeInSeconds, fadeIn);
        engine::Tween::ScaleFrom(go, glm::vec3(0.5f), scaleInSeconds, scaleIn);
        // With the default settings the fade-in ends at 0.15 s, and this one waits until 0.2 s and
        // ends at 0.35 s, leaving the rest of the second blank.
        engine::Tween::FadeTo(go, 0.0f, fadeOutSeconds, fadeOut);
        const engine::AudioClipPtr& sound = soundClips[i > 0 ? 0 : 1];
        if (audioSource != nullptr && sound) {
            audioSource->PlayOneShot(sound);
        }
        co_await engine::WaitSeconds(1.0);
    }
    go.SetActive(false);
}

}  // namespace race
