#pragma once

#include "vehicle/MobileCarController.h"

namespace vehicle {
class Car;
}

namespace app {

// The player's controller on the desktop: the on-screen controls and tilt as on a phone
// (the mouse is a finger), with the keyboard and gamepad axes on top. A pedal is pressed when
// either presses it; the keys or the stick steer whenever they are off centre. A tap of a
// gear key is kept until the gearbox has shifted, so a tap shorter than a physics step or
// made during a shift is not lost.
class DesktopCarController : public vehicle::MobileCarController {
public:
    // Below this the keys and the stick count as let go.
    static constexpr float kAxisDeadZone = 0.01f;

    // Puts the controller in place of the car's own, with its tuning and enabled state;
    // false when the car has no controller to replace.
    static bool TakeOver(vehicle::Car& car);

protected:
    void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                  float& clutchInput, bool& startEngineInput, int& targetGear) override;

private:
    void KeepShiftRequest(int& gear);

    int shiftTo_ = -1;  // the gear a gear key asked for; -1: none
    int shiftFrom_ = 0;
};

}  // namespace app
