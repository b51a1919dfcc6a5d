#pragma once

#include <string>
#include <utility>

namespace engine {

// Surface properties of a collider. The game tells surfaces apart by the shared object
// (or its name), e.g. the walls' material that the spark effect looks for.
class PhysicMaterial {
public:
    explicit PhysicMaterial(std::string name = "Default") : name(std::move(name)) {}

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // 0 = no bounce, 1 = fully elastic.
    float bounciness = 0.0f;
};

}  // namespace engine
