#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class CarController;
class Transform;
}  // namespace engine

namespace vehicle {

// A light steering assist on the player's car: while the player is on the throttle and not
// steering right, a car already within a few degrees of the track direction is eased
// towards it, yaw only. Off on tracks with too few buoys to give a direction, and without a
// track to follow.
class SteeringHelper : public engine::Component {
public:
    // Tracks with this many buoys or fewer get no assist.
    static constexpr int kMinBuoys = 14;

    float steerInputLimit = 0.05f;
    float maxAngle = 5.0f;
    float correctionSpeed = 0.05f;
    // The heading (degrees about +Y) of the track where the player is, and the count of buoys
    // that give it; the race sets both when the car joins it.
    std::function<float()> trackAngle;
    int trackBuoys = 0;
    engine::CarController* carController = nullptr;
    engine::Transform* carTransform = nullptr;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace vehicle
