#include "vehicle/NullCarController.h"

namespace vehicle {

void NullCarController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                 float& clutch, bool& startEngine, int& /*targetGear*/) {
    // The base has put the current gear in.
    throttle = 0.0f;
    brake = 0.0f;
    steer = 0.0f;
    handbrake = 0.0f;
    clutch = 0.0f;
    startEngine = false;
}

}  // namespace vehicle
