#pragma once

#include "engine/vehiclephysics/CarController.h"

namespace app {

// The input controller of car 0 in a headless race: the pedals and the steering come from an
// AI driver on the car instead of the player's touch controls. Opponents keep their own
// controllers; nothing here is shared with them.
class AutopilotController : public engine::CarController {
protected:
    void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                  float& clutchInput, bool& startEngineInput, int& targetGear) override;
};

}  // namespace app
