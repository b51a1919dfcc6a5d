/*
 * Sets the yaw each frame directly from the game time, so the sway gathers no error and does not
 * depend on frame rate.
 */
#include "menus/CarSelectRotator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace menus {

float CarSelectRotator::YawAt(double t) {
    // At t = pi the sine is 1 and the yaw 10 degrees; at t = 3 pi it is -10.
    return static_cast<float>(10.0 * std::sin(0.5 * t));
}

void CarSelectRotator::Update() {
    glm::vec3 angles = transform().localEulerAngles();
    angles.y = YawAt(engine::Time::time());
    transform().SetLocalEulerAngles(angles);
}

}  // namespace menus
