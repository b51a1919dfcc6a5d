#pragma once

#include "engine/vehiclephysics/CarController.h"

namespace vehicle {

// A controller that asks for nothing: no pedals, no steering, the gear it is in.
class NullCarController : public engine::CarController {
protected:
    void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                  float& clutchInput, bool& startEngineInput, int& targetGear) override;
};

}  // namespace vehicle
