/*
 * Turns raw driver inputs into the values CarDynamics drives with. Each Update polls GetInput, and
 * Apply then clamps the inputs, picks forward or reverse, moves the smoothed values towards them
 * at limited rates and writes the result to the car. The smoothed values carry over between
 * frames, and OnDisable overwrites them together with the car's.
 */
#include "engine/vehiclephysics/CarController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"

namespace engine {

void CarController::Awake() {
    dynamics_ = GetComponent<CarDynamics>();
    drivetrain_ = GetComponent<Drivetrain>();
}

void CarController::Start() {
    Init();
}

void CarController::Update() {
    CarDynamics* dynamics = dynamics_.get();
    if (dynamics == nullptr) {
        return;
    }
    Drivetrain* drivetrain = drivetrain_.get();
    if (drivetrain != nullptr) {
        // Preset to the present gear, so a GetInput that leaves it alone asks for no shift.
        targetGear = drivetrain->gear();
    }
    GetInput(throttleInput, brakeInput, steerInput, handbrakeInput, clutchInput, startEngineInput,
             targetGear);
    Apply(*dynamics, drivetrain, Time::deltaTime());
}

// Writes to the car directly, since Update no longer does. Setting brake_ to 1 as well means that
// after enabling again the brake eases off from full, in about 0.08 seconds at the default rate.
void CarController::OnDisable() {
    throttle_ = 0.0f;
    brake_ = 1.0f;
    steering_ = 0.0f;
    handbrake_ = 0.0f;
    if (CarDynamics* dynamics = dynamics_.get()) {
        dynamics->throttle = 0.0f;
        dynamics->brake = 1.0f;
        dynamics->steering = 0.0f;
        dynamics->handbrake = 0.0f;
        dynamics->targetGear = -1;
    }
}

void CarController::Apply(CarDynamics& dynamics, Drivetrain* drivetrain, float dt) {
    float th = math::Clamp01(throttleInput);
    float br = math::Clamp01(brakeInput);
    const float st = math::Clamp(steerInput, -1.0f, 1.0f);
    const float fwd = dynamics.forwardSpeed();
    int gear = targetGear;
    // The automatic choice applies only while the driver asks for no other gear.
    if (tuning.brakeReverses && drivetrain != nullptr && drivetrain->automatic &&
        targetGear == drivetrain->gear()) {
        if (drivetrain->gear() == Drivetrain::kReverse) {
            // In reverse the pedals swap; throttle near a standstill goes back to first.
            std::swap(th, br);
            // The throttle pedal brakes while the car rolls back at 3 m/s; once slower than 1 m/s
            // it selects first, and the second swap makes it throttle again.
            if (br > 0.0f && fwd > -1.0f) {
                gear = Drivetrain::kFirst;
                std::swap(th, br);
            }
        } else if (drivetrain->gear() >= Drivetrain::kFirst && br > 0.0f && th <= 0.0f &&
                   std::abs(fwd) < 0.5f) {
            // The brake still brakes in this frame; the pedals swap once the drivetrain reports
            // reverse.
            gear = Drivetrain::kReverse;
        }
    }
    // At rate 6 and a frame of 0.02 seconds the throttle rises by at most 0.12.
    throttle_ = math::MoveTowards(
        throttle_, th, (th > throttle_ ? tuning.throttleRate : tuning.throttleReleaseRate) * dt);
    brake_ = math::MoveTowards(brake_, br,
                               (br > brake_ ? tuning.brakeRate : tuning.brakeReleaseRate) * dt);
    // Steering back to the centre or over to the other side uses the release rate.
    const bool growing = std::abs(st) > std::abs(steering_) && st * steering_ >= 0.0f;
    steering_ = math::MoveTowards(steering_, st,
                                  (growing ? tuning.steerRate : tuning.steerReleaseRate) * dt);
    handbrake_ = math::Clamp01(handbrakeInput);

    // Narrower steering at speed keeps fast corners from spinning the car.
    const float share =
        math::Lerp(1.0f, tuning.steerShareAtSpeed, std::abs(fwd) / tuning.steerLimitSpeed);
    dynamics.throttle = throttle_;
    dynamics.brake = brake_;
    // Only the output is narrowed, so the smoothing keeps its full range: at 22.5 m/s the default
    // share is 0.675.
    dynamics.steering = steering_ * share;
    dynamics.handbrake = handbrake_;
    dynamics.targetGear = gear;
    dynamics.tractionControl = tuning.tractionControl;
}

}  // namespace engine
