#include "app/AutopilotController.h"

#include "vehicle/MobileCarController.h"

namespace app {

void AutopilotController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                   float& clutch, bool& startEngine, int& /*targetGear*/) {
    if (!vehicle::ReadAIDriver(*this, throttle, brake, steer)) {
        throttle = 0.0f;
        brake = 0.0f;
        steer = 0.0f;
    }
    handbrake = 0.0f;
    clutch = 0.0f;
    startEngine = false;
}

}  // namespace app
