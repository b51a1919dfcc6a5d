/*
 * Turns the held Z and X keys into the gravity and acceleration of a phone tilted left or right.
 */
#include "app/TiltKeys.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace app {

void TiltKeys::Poll(engine::RawInput& input) {
    const bool left = input.keys[static_cast<int>(engine::KeyCode::Z)];
    const bool right = input.keys[static_cast<int>(engine::KeyCode::X)];
    // Both keys together count as none. The reset happens once, on release, so later polls leave
    // the input's values alone.
    if (left == right) {
        if (tilted_) {
            // Let go: the phone lies flat again.
            tilted_ = false;
            input.gravity = {0.0f, 0.0f, -1.0f};
            input.acceleration = input.gravity;
        }
        return;
    }
    tilted_ = true;
    // With tiltDegrees at 30, X gives gravity (0.5, 0, -0.87).
    const float tilt = (right ? 1.0f : -1.0f) * tiltDegrees * engine::math::kDeg2Rad;
    input.gravity = {std::sin(tilt), 0.0f, -std::cos(tilt)};
    input.acceleration = input.gravity;
}

}  // namespace app
