/*
 * Turns on-screen controls, tilt or an AI driver's output into the pedal, steering and gear values
 * the base controller asks for through GetInput. Init runs once to take the steering option and
 * copy the control pointers from the shared MobileControllerButtons; GetInput then only reads
 * them. Player steering goes from the raw value through the dead zone (tilt only) and then the
 * response curve, while AI steering skips both. A control that was not found reads as not pressed,
 * or as centred steering.
 */
#include "vehicle/MobileCarController.h"

#include <cmath>

#include "career/Options.h"
#include "foundation/BoolButton.h"
#include "vehicle/AIDriverOutput.h"
#include "vehicle/GyroControl.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/SteeringSlider.h"

namespace vehicle {

namespace {
bool Pressed(const BoolButton* button) {
    return button != nullptr && button->isPressed;
}
}  // namespace

void ReadAIDriver(const engine::CarController& controller, float& throttle, float& brake,
                  float& steer) {
    // The cast gives null both for a car without a driver and for a driver of another type, so
    // both end up coasting.
    const auto* ai = dynamic_cast<const AIDriverOutput*>(controller.aiDriver.get());
    if (ai == nullptr) {
        // A car whose driver has gone coasts rather than keeping the last pedals.
        throttle = 0.0f;
        brake = 0.0f;
        steer = 0.0f;
        return;
    }
    steer = ai->newSteerNormalize;
    if (ai->isCarSliding) {
        throttle = 0.0f;
        brake = MobileCarController::kSlidingBrake;
    } else {
        throttle = ai->newThrottleVal;
        brake = ai->newBrakeVal;
    }
}

float MobileCarController::SteeringCurve(float raw) {
    const float magnitude = std::abs(raw);
    // Just under 0.2 the result is near 0.04, and at 0.2 it is 0.08. At 0.4 the pieces meet: 0.4 *
    // 0.4 is 0.16 on either side.
    if (magnitude < 0.2f) {
        return 0.2f * raw;
    }
    if (magnitude < 0.4f) {
        return 0.4f * raw;
    }
    return raw * magnitude;
}

float MobileCarController::ApplyDeadzone(float raw, float deadzone) {
    return std::abs(raw) < deadzone ? 0.0f : raw;
}

int MobileCarController::StepGear(int currentGear, bool up, bool down) {
    if (up && !down) {
        return currentGear + 1;
    }
    if (down && !up) {
        return currentGear - 1;
    }
    return currentGear;
}

void MobileCarController::Init() {
    CarController::Init();
    gyroEnabled = career::Options::SteeringWithGyro();
    gyro = GyroControl::Instance();
    if (MobileControllerButtons* controls = MobileControllerButtons::instance) {
        throttleButton = controls->throttleButton;
        brakeButton = controls->brakeButton;
        handbrakeButton = controls->handbrakeButton;
        gearUpButton = controls->gearUpButton;
        gearDownButton = controls->gearDownButton;
        steeringSlider = controls->steeringSlider;
    }
    // One steering source is shut off: the slider object with tilt, the gyro without it.
    if (gyroEnabled) {
        if (steeringSlider != nullptr) {
            steeringSlider->Disable();
        }
    } else if (gyro != nullptr) {
        gyro->StopGyro();
    }
}

void MobileCarController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                   float& clutch, bool& startEngine, int& gear) {
    clutch = 0.0f;
    startEngine = false;

    if (aiControlled) {
        // An AI car whose driver has gone coasts rather than taking the player's pedals.
        ReadAIDriver(*this, throttle, brake, steer);
    } else {
        float raw = 0.0f;
        if (gyroEnabled) {
            raw = ApplyDeadzone(gyro != nullptr ? gyro->currentInput : 0.0f, gyroDeadzone);
        } else if (steeringSlider != nullptr) {
            raw = steeringSlider->currentPosition;
        }
        steer = SteeringCurve(raw);
        const bool braking = Pressed(brakeButton);
        // Brake wins over throttle: with both held, throttle is 0 and brake is 1.
        throttle = Pressed(throttleButton) && !braking ? 1.0f : 0.0f;
        brake = braking ? 1.0f : 0.0f;
    }

    handbrake = Pressed(handbrakeButton) ? 1.0f : 0.0f;
    // The base has put the current gear in.
    gear = StepGear(gear, Pressed(gearUpButton), Pressed(gearDownButton));
}

}  // namespace vehicle
