#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Metres from the ray's origin.
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Triangle of a mesh collider that was hit, else -1.
    int triangleIndex = -1;
};

}  // namespace engine
