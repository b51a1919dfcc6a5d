#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}

namespace vehicle {

// On the brake pedal: with tilt steering the slider is gone, so the brake moves to the left
// edge and both pedals get larger touch areas, the brake's fitted to the screen's shape.
class SetSteeringPos : public engine::Component {
public:
    static constexpr float kBrakeX = -1.248845f;
    static constexpr float kThrottleX = 1.347552f;

    // The throttle pedal's touch area.
    engine::BoxCollider* throttleCol = nullptr;

    void Start() override;
};

}  // namespace vehicle
