#pragma once

#include "engine/core/Component.h"

namespace engine {

// One wheel of a car, on its own object under the car. Where the object sits when the car
// starts is where the suspension is mounted; afterwards CarDynamics moves the object with
// the wheel (suspension travel, steering, spin) late in every frame.
class Wheel : public Component {
public:
    // Settings.
    float radius = 0.34f;
    // Suspension length at rest and its travel either way, m.
    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.2f;
    // Spring per unit of the car's mass (N/m per kg) and its damping.
    float suspensionStiffness = 50.0f;
    float dampingCompression = 4.0f;
    float dampingRelaxation = 6.0f;
    // Tyre grip: the force it can carry per unit of load (1 = the load itself).
    float grip = 1.5f;
    // Share of the tyre force that may roll the car (small keeps it upright).
    float rollInfluence = 0.05f;
    bool steered = false;
    bool powered = true;
    bool handbraked = false;
    // The lateral speed at the contact above which the tyre counts as sliding, m/s.
    float slideSpeed = 2.0f;

    // State, written every physics step.
    bool grounded = false;
    bool sliding = false;
    // 0 = fully extended, 1 = fully compressed.
    float compression = 0.0f;
    // Load on the tyre, N.
    float load = 0.0f;
    // Sideways speed of the tyre over the ground, m/s.
    float lateralSlip = 0.0f;
    // Steering angle (degrees, + to the right) and spin angle (degrees).
    float steerAngle = 0.0f;
    float spinAngle = 0.0f;
};

}  // namespace engine
