/*
 * Throttle, brake and steering come from the AI driver, the other controls are held at rest, and
 * the gear request is left untouched.
 */
#include "app/AutopilotController.h"

#include "vehicle/MobileCarController.h"

namespace app {

void AutopilotController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                   float& clutch, bool& startEngine, int& /*targetGear*/) {
    vehicle::ReadAIDriver(*this, throttle, brake, steer);
    handbrake = 0.0f;
    clutch = 0.0f;
    startEngine = false;
}

}  // namespace app
