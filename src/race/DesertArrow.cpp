/*
 * Keeps an arrow above one transform and rolls it towards another, using only horizontal
 * directions so that slopes and height differences do not tilt it.
 */
#include "race/DesertArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace race {

namespace {

constexpr float kRadToDeg = 57.29578f;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

float DesertArrow::AngleSigned(glm::vec3 first, glm::vec3 second, glm::vec3 axis) {
    return std::atan2(glm::dot(axis, glm::cross(first, second)), glm::dot(first, second)) *
           kRadToDeg;
}

void DesertArrow::LateUpdate() {
    if (followTarget == nullptr) {
        return;
    }
    const glm::vec3 car = followTarget->position();
    transform().SetPosition(car + glm::vec3(0.0f, followHeight, 0.0f));
    // Without a gate the arrow still follows the car but keeps its last rotation.
    if (pointTarget == nullptr) {
        return;
    }
    const glm::vec3 heading = Flat(followTarget->forward());
    const glm::vec3 toGate = Flat(pointTarget->position() - car);
    // Heading +z with the gate towards +x gives -90 about the downward axis, hence a roll of 90; a
    // gate straight ahead gives 180.
    const float a = AngleSigned(heading, toGate, glm::vec3(0.0f, -1.0f, 0.0f));
    transform().SetEulerAngles(glm::vec3(0.0f, followTarget->eulerAngles().y, a + 180.0f));
}

}  // namespace race
