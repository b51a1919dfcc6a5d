#include "vehicle/SteeringHelper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/vehiclephysics/CarController.h"
#include "race/GameController.h"
#include "race/TrackController.h"

namespace vehicle {

void SteeringHelper::Start() {
    carTransform = &transform();
    carController = GetComponent<engine::CarController>();
    if (race::GameController::instance != nullptr) {
        trackController = race::GameController::instance->track;
    }
    if (trackController == nullptr || carController == nullptr ||
        static_cast<int>(trackController->buoys.size()) <= kMinBuoys) {
        SetEnabled(false);
    }
}

void SteeringHelper::FixedUpdate() {
    // A signed test: any leftward input qualifies.
    if (!(carController->steerInput < steerInputLimit) || !(carController->throttleInput > 0.0f)) {
        return;
    }
    const float trackAngle = trackController->GetTrackAngleForPlayer();
    const glm::vec3 angles = carTransform->eulerAngles();
    if (std::abs(engine::math::DeltaAngle(angles.y, trackAngle)) < maxAngle) {
        carTransform->SetEulerAngles(
            {angles.x, engine::math::LerpAngle(angles.y, trackAngle, correctionSpeed), angles.z});
    }
}

}  // namespace vehicle
