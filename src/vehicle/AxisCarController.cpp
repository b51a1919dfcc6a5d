/*
 * Fills the car's controls for a frame from named input axes and buttons, or takes throttle, brake
 * and steering from the AI driver. Handbrake, clutch, engine start and gears are read from the
 * input in both cases.
 */
#include "vehicle/AxisCarController.h"

#include "engine/input/Input.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "vehicle/MobileCarController.h"

namespace vehicle {

void AxisCarController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                 float& clutch, bool& startEngine, int& gear) {
    using engine::Input;
    if (aiControlled) {
        ReadAIDriver(*this, throttle, brake, steer);
    } else {
        throttle = Input::GetAxis(throttleAxis);
        brake = Input::GetAxis(brakeAxis);
        steer = Input::GetAxis(steerAxis);
    }
    handbrake = Input::GetAxis(handbrakeAxis);
    clutch = Input::GetAxis(clutchAxis);
    startEngine = Input::GetButton(startEngineButton);

    const engine::Drivetrain* box = drivetrain();
    if (box != nullptr && box->gateShifter) {
        // With no gate button held the box falls to neutral. The button's index is the gear, and
        // the lowest one wins if several are held.
        gear = engine::Drivetrain::kNeutral;
        for (int g = 0; g < static_cast<int>(std::size(kGateButtons)); ++g) {
            if (Input::GetButton(kGateButtons[g])) {
                gear = g;
                break;
            }
        }
        return;
    }
    if (Input::GetButtonDown(shiftUpButton)) {
        ++gear;
    }
    if (Input::GetButtonDown(shiftDownButton)) {
        --gear;
    }
}

}  // namespace vehicle
