#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"

namespace engine {

// Base of a car's input controller. Once per frame it asks the derived class for the
// inputs (GetInput) and hands them to the car smoothed, with the driving aids applied:
// steering is narrowed at speed, and with traction control the drive never asks more of a
// tyre than it can carry. Player and AI cars go through the same path: a derived controller
// reads the AI driver when aiControlled is set.
//
// Switched off (disabled), the controller is not polled and the car is held by its brakes
// with no throttle, as on the grid before the start.
class CarController : public Component {
public:
    // Set by car spawning: the car is driven by an AI driver (a component of the game).
    bool aiControlled = false;
    Ref<Component> aiDriver;

    // How the inputs reach the car; a controller that takes over a car takes these whole.
    struct Tuning {
        // Smoothing, units per second (inputs run 0..1, steering -1..1).
        float throttleRate = 6.0f;
        float throttleReleaseRate = 10.0f;
        float brakeRate = 8.0f;
        float brakeReleaseRate = 12.0f;
        float steerRate = 5.0f;
        float steerReleaseRate = 6.0f;
        // Steering narrows linearly from full at rest to this share at steerLimitSpeed (m/s).
        float steerShareAtSpeed = 0.35f;
        float steerLimitSpeed = 45.0f;
        bool tractionControl = true;
        // Braking at a standstill selects reverse, and the throttle then brakes (arcade
        // style).
        bool brakeReverses = true;

        friend bool operator==(const Tuning&, const Tuning&) = default;
    };
    Tuning tuning;

    // The values of the last poll, as GetInput gave them.
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float clutchInput = 0.0f;
    bool startEngineInput = false;
    int targetGear = 2;

    // What the car gets, after smoothing and aids.
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steering() const { return steering_; }
    float handbrake() const { return handbrake_; }

    CarDynamics* dynamics() const { return dynamics_.get(); }
    Drivetrain* drivetrain() const { return drivetrain_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Runs once when the car starts; derived classes add their own set-up.
    virtual void Init() {}
    virtual void GetInput(float& throttleInput, float& brakeInput, float& steerInput,
                          float& handbrakeInput, float& clutchInput, bool& startEngineInput,
                          int& targetGear) = 0;

private:
    void Apply(CarDynamics& dynamics, Drivetrain* drivetrain, float dt);

    Ref<CarDynamics> dynamics_;
    Ref<Drivetrain> drivetrain_;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float steering_ = 0.0f;
    float handbrake_ = 0.0f;
};

}  // namespace engine
