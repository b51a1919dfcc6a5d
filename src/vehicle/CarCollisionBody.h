#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace vehicle {

class Car;
struct CarModelData;

// The collision body of a car asset: one object, "Collision", with a box for the lower body
// and a convex hull over body and cabin, and the CarCollider that leads checkpoints to the
// car. Restarts move this object between the car layers.
class CarCollisionBody {
public:
    static engine::GameObject* Build(engine::GameObject& root, const CarModelData& data, Car& car,
                                     glm::vec3 cabinSize, glm::vec3 cabinCentre);
};

}  // namespace vehicle
