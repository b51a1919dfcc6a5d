#pragma once

#include "engine/core/Component.h"

namespace vehicle {

class Car;

// On each collider object of a car: checkpoints find the car that entered them through it.
class CarCollider : public engine::Component {
public:
    Car* car = nullptr;
};

}  // namespace vehicle
