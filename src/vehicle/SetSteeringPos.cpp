/*
 * Rearranges the two pedals once, at Start, when tilt steering is on, and does nothing otherwise.
 * Both pedals change only their local x, and their colliders get new sizes and centres.
 */
#include "vehicle/SetSteeringPos.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/Device.h"

namespace vehicle {

namespace {
void SetLocalX(engine::Transform& tf, float x) {
    glm::vec3 p = tf.localPosition();
    p.x = x;
    tf.SetLocalPosition(p);
}
}  // namespace

void SetSteeringPos::Start() {
    if (!career::Options::SteeringWithGyro()) {
        return;
    }
    SetLocalX(transform(), kBrakeX);
    if (auto* brakeCol = GetComponent<engine::BoxCollider>()) {
        brakeCol->SetSize({3.5f, 3.0f, 0.0f});
        // The size is the same on each screen; only the centre's x differs, from 0.85 down to
        // -0.06. An unset ratio is treated as 16:9, and 4:3 keeps the centre the collider already
        // has.
        switch (Device::ScreenAspect()) {
            case ScreenRatio::Ratio169:
            case ScreenRatio::RatioUnset:
                brakeCol->SetCenter({0.85f, 0.69f, 0.0f});
                break;
            case ScreenRatio::Ratio1610:
                brakeCol->SetCenter({0.26f, 0.69f, 0.0f});
                break;
            case ScreenRatio::Ratio32:
                brakeCol->SetCenter({-0.06f, 0.69f, 0.0f});
                break;
            case ScreenRatio::Ratio43:
                break;
        }
    }
    if (throttleCol != nullptr) {
        SetLocalX(throttleCol->transform(), kThrottleX);
        throttleCol->SetSize({5.0f, 3.26f, 0.0f});
        throttleCol->SetCenter({-1.05f, 0.78f, 0.0f});
    }
}

}  // namespace vehicle
