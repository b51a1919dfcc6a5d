#pragma once

#include "engine/vehiclephysics/CarController.h"

class BoolButton;

namespace opponents {
class AICar;
}

namespace vehicle {

class GyroControl;
class SteeringSlider;

// The input controller of every drivable car. The player steers with the on-screen slider
// or by tilt (the option is read once, at Init) and works on-screen pedals and gear buttons;
// an AI-driven car takes steering and pedals from its AI driver. Handbrake and gear buttons
// are read for every car the controller drives.
class MobileCarController : public engine::CarController {
public:
    GyroControl* gyro = nullptr;
    BoolButton* throttleButton = nullptr;
    BoolButton* brakeButton = nullptr;
    BoolButton* handbrakeButton = nullptr;
    BoolButton* gearUpButton = nullptr;
    BoolButton* gearDownButton = nullptr;
    SteeringSlider* steeringSlider = nullptr;
    float gyroDeadzone = 0.05f;
    bool gyroEnabled = false;

    // Brake of an AI-driven car whose driver reports sliding.
    static constexpr float kSlidingBrake = 0.2f;

    // The steering response: gentle near the centre, with a step up at 0.2, and the square
    // (sign kept) from 0.4 on.
    static float SteeringCurve(float raw);
    // Tilt readings inside the dead zone count as straight ahead.
    static float ApplyDeadzone(float raw, float deadzone);
    // Gear to work towards: one up or down while exactly one of the gear buttons is held.
    static int StepGear(int currentGear, bool up, bool down);

protected:
    void Init() override;
    void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                  float& clutchInput, bool& startEngineInput, int& targetGear) override;
};

// Pedals and steering of an AI-driven car from its driver; all three at rest when it has none.
void ReadAIDriver(const engine::CarController& controller, float& throttle, float& brake,
                  float& steer);

}  // namespace vehicle
