#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace vehicle {

// With tilt steering the brake pedal sits on the left, so its help label replaces this one.
class SetSteeringHelpPos : public engine::Component {
public:
    engine::GameObject* brakeLeft = nullptr;

    void Start() override;
};

}  // namespace vehicle
