#pragma once

namespace vehicle {

// What an AI driver hands the car's input controller every frame. A driver component derives
// from it, so a controller reads its driver without knowing the driver's kind.
struct AIDriverOutput {
    float newSteerNormalize = 0.0f;  // -1..+1, negative = left
    float newThrottleVal = 0.0f;
    float newBrakeVal = 0.0f;
    // The car slides: no throttle, a light brake.
    bool isCarSliding = false;
};

}  // namespace vehicle
