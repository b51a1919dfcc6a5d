/*
 * Shows and hides a gate's ring with tweens and keeps it turning while it is visible. Start stores
 * the ring's transform and scale, which ToggleActive needs for its tweens. Each toggle after that
 * also schedules FadeFinished, which brings the enabled states in line with `activated` when the
 * fade is over.
 */
#include "race/DesertTrackCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"

namespace race {

DesertTrackCheckpoint::DesertTrackCheckpoint() {
    RegisterAction("FadeFinished", [this] { FadeFinished(); });
}

void DesertTrackCheckpoint::Start() {
    if (!activated) {
        SetEnabled(false);
        if (ring != nullptr) {
            ring->SetEnabled(false);
        }
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        cameraTransform = &camera->transform();
    }
    if (ring != nullptr) {
        ringTransform = &ring->transform();
        // Taken before started_ lets ToggleActive run any tween, so this is the untouched scale
        // that later tweens grow from and return to.
        ringInitialScale = ringTransform->localScale();
    }
    started_ = true;
}

void DesertTrackCheckpoint::ToggleActive(bool enable) {
    TrackCheckpoint::ToggleActive(enable);
    // Before Start there is no stored ring transform or scale, so only the base class handles the
    // toggle; Start then goes by `activated`.
    if (!started_) {
        return;
    }
    // Switched on at once so the ring spins while it fades in. Switching off is left to
    // FadeFinished, so it also spins while it fades out.
    if (enable) {
        SetEnabled(true);
    }
    if (ring != nullptr && ringTransform != nullptr) {
        engine::GameObject& ringObject = ring->gameObject();
        if (enable) {
            ring->SetEnabled(true);
            ring->SetAlpha(0.0f);
            ringTransform->SetLocalScale(ringInitialScale * kGrownScale);
            engine::Tween::ScaleTo(ringObject, ringInitialScale, kAppearSeconds);
            engine::Tween::FadeTo(ringObject, 1.0f, kFadeInSeconds);
        } else {
            engine::Tween::ScaleTo(ringObject, ringInitialScale * kGrownScale, kFadeOutSeconds);
            engine::Tween::FadeTo(ringObject, 0.0f, kFadeOutSeconds);
        }
    }
    // Scheduled for both directions; FadeFinished reads `activated` when it runs, not the value of
    // `enable` from this call.
    ComponentScheduler::Reschedule(*this, CS_TASK(DesertTrackCheckpoint::FadeFinished),
                                   kFadeOutSeconds);
}

void DesertTrackCheckpoint::FadeFinished() {
    if (ring != nullptr) {
        ring->SetEnabled(activated);
    }
    SetEnabled(activated);
}

void DesertTrackCheckpoint::Update() {
    if (cameraTransform != nullptr) {
        yRotationAngle = cameraTransform->eulerAngles().y + 90.0f;
    }
    // The speed grows with the gate's number: num 1 turns 40 degrees a second, num 3 turns 120.
    rotationAngle += engine::Time::deltaTime() * kSpinDegreesPerSecond * static_cast<float>(num);
    if (ringTransform != nullptr) {
        ringTransform->SetRotation(engine::math::Euler(rotationAngle, yRotationAngle, 0.0f));
    }
}

}  // namespace race
