/*
 * Keeps one value, currentPosition, which dragging sets and Update decays after release; Refresh
 * then draws the knob and wheel from it. Touching down enables the component, and Update disables
 * it once the value is back at 0.
 */
#include "vehicle/SteeringSlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"

namespace vehicle {

void SteeringSlider::Awake() {
    // Taken once, so startX and endX must be set before the slider wakes.
    length = endX - startX;
    halfLength = length * 0.5f;
}

void SteeringSlider::Start() {
    Refresh();
}

void SteeringSlider::Update() {
    if (isHeld) {
        return;
    }
    // From full lock it takes 51 updates to fall below 0.005; the next one snaps to 0.
    if (std::abs(currentPosition) > kRestThreshold) {
        currentPosition *= kSpringBack;
    } else {
        currentPosition = 0.0f;
        SetEnabled(false);
    }
    Refresh();
}

void SteeringSlider::OnTouchDown(glm::vec2 /*position*/) {
    isHeld = true;
    SetEnabled(true);
}

void SteeringSlider::OnTouchDrag(glm::vec2 touchPoint) {
    if (mainCam == nullptr || indicator == nullptr || length == 0.0f) {
        return;
    }
    // The touch at the depth of the slider's plane.
    const float depth = mainCam->WorldToScreenPoint(indicator->position()).z;
    const glm::vec3 world = mainCam->ScreenToWorldPoint({touchPoint.x, touchPoint.y, depth});
    const engine::Transform* space = indicator->parent();
    const float x = space != nullptr ? space->InverseTransformPoint(world).x : world.x;
    // With ends at -2 and 2, x = 1 gives (1 + 2 - 2) / 4 * 2 = 0.5. A finger past an end holds
    // full lock.
    currentPosition = engine::math::Clamp((x - startX - halfLength) / length * 2.0f, -1.0f, 1.0f);
    Refresh();
}

void SteeringSlider::OnTouchUp() {
    isHeld = false;
}

void SteeringSlider::Refresh() {
    if (indicator != nullptr) {
        glm::vec3 p = indicator->localPosition();
        p.x = startX + halfLength + halfLength * currentPosition;
        indicator->SetLocalPosition(p);
    }
    if (wheel != nullptr) {
        const glm::vec3 angles = wheel->localEulerAngles();
        wheel->SetLocalEulerAngles({angles.x, angles.y, -currentPosition * kWheelTurn});
    }
}

void SteeringSlider::Disable() {
    gameObject().SetActive(false);
}

}  // namespace vehicle
