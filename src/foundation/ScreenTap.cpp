/*
 * Converts each touch that began this frame to world space and compares its x and y with the box,
 * stopping at the first hit.
 */
#include "foundation/ScreenTap.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

bool ScreenTap::Began(const engine::Camera& camera, glm::vec3 centre, glm::vec2 halfSize) {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase != engine::TouchPhase::Began) {
            continue;
        }
        const glm::vec3 world = camera.ScreenToWorldPoint(glm::vec3(touch.position, 10.0f));
        // Edges count as inside: with centre.x 2 and halfSize.x 1, a world x of 3 still hits.
        if (std::abs(world.x - centre.x) <= halfSize.x &&
            std::abs(world.y - centre.y) <= halfSize.y) {
            return true;
        }
    }
    return false;
}
