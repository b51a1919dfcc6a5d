#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line from origin along a unit direction (screen-point rays, physics ray casts).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(glm::vec3 o, glm::vec3 d)
        : origin(o), direction(glm::length(d) > 0.0f ? glm::normalize(d) : d) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
