#pragma once

#include "engine/core/Component.h"

namespace engine {
class CarController;
class Transform;
}  // namespace engine
namespace race {
class TrackController;
}

namespace vehicle {

// A light steering assist on the player's car: while the player is on the throttle and not
// steering right, a car already within a few degrees of the track direction is eased
// towards it, yaw only. Off on tracks with too few buoys to give a direction.
class SteeringHelper : public engine::Component {
public:
    // Tracks with this many buoys or fewer get no assist.
    static constexpr int kMinBuoys = 14;

    float steerInputLimit = 0.05f;
    float maxAngle = 5.0f;
    float correctionSpeed = 0.05f;
    race::TrackController* trackController = nullptr;
    engine::CarController* carController = nullptr;
    engine::Transform* carTransform = nullptr;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace vehicle
