/*
 * Nudges the car's yaw towards the track heading on each physics step, with Start deciding whether
 * the assist runs at all.
 */
#include "vehicle/SteeringHelper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/vehiclephysics/CarController.h"

namespace vehicle {

void SteeringHelper::Start() {
    carTransform = &transform();
    carController = GetComponent<engine::CarController>();
    // Disabling here is what lets FixedUpdate use the controller and call trackAngle without
    // checking them.
    if (!trackAngle || carController == nullptr || trackBuoys <= kMinBuoys) {
        SetEnabled(false);
    }
}

void SteeringHelper::FixedUpdate() {
    // A signed test: any leftward input qualifies.
    if (!(carController->steerInput < steerInputLimit) || !(carController->throttleInput > 0.0f)) {
        return;
    }
    const float track = trackAngle();
    const glm::vec3 angles = carTransform->eulerAngles();
    if (std::abs(engine::math::DeltaAngle(angles.y, track)) < maxAngle) {
        // Closes 5% of the gap per step: at 92 degrees on a 90 degree track, the yaw becomes 91.9.
        carTransform->SetEulerAngles(
            {angles.x, engine::math::LerpAngle(angles.y, track, correctionSpeed), angles.z});
    }
}

}  // namespace vehicle
