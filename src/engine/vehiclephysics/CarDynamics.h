#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Drivetrain;
class GameObject;
class Rigidbody;
class Wheel;

// A car's dynamics, on the car's root next to its Rigidbody and Drivetrain, with a Wheel on
// each wheel object below. Built on Bullet's raycast vehicle: each wheel is a suspension ray,
// tyre forces act where the ray meets the ground. Every physics step it turns the inputs
// (written by the car's CarController, or by hand) into drive, brake and steering, caps the
// speed at the drivetrain's limit, adds drag and downforce, and updates the wheels' state.
// Units are converted here once: the vehicle's suspension travel in cm, brakes as impulses.
class CarDynamics : public Component {
public:
    CarDynamics();
    ~CarDynamics() override;

    // Inputs: throttle, brake and handbrake 0..1, steering -1..1 (+ to the right).
    float throttle = 0.0f;
    float brake = 0.0f;
    float steering = 0.0f;
    float handbrake = 0.0f;
    // Gear the gearbox works towards; -1 leaves it to the gearbox.
    int targetGear = -1;
    bool tractionControl = true;

    // Settings.
    float maxSteerAngle = 35.0f;     // degrees
    float maxBrakeForce = 16000.0f;  // N for the whole car
    float handbrakeForce = 8000.0f;  // N for each handbraked wheel
    bool antiLock = true;
    float rollingResistance = 0.015f;  // share of the load
    float aerodynamicDrag = 0.36f;     // N per (m/s)^2
    float downforce = 1.0f;            // N per (m/s)^2
    // The drive fades out over this much speed below the limit, m/s.
    float limiterBand = 0.25f;
    // Deceleration back down to the limit of a car above it, m/s^2.
    float limiterDeceleration = 8.0f;

    // The skid-mark renderer the car draws with (set up by car spawning; may be empty).
    Ref<GameObject> skidmarks;

    // Puts the car at a pose at rest: velocities zeroed, suspension at rest.
    void Reset(glm::vec3 position, glm::quat rotation);
    void Reset(glm::vec3 position, glm::vec3 eulerDegrees);

    // Speed in m/s, and the signed speed along the car's forward axis.
    float speed() const;
    float forwardSpeed() const;
    bool anyWheelSliding() const;
    bool anyWheelGrounded() const;
    // The car's wheels, in the order they were found (front left, front right, ...).
    std::vector<Wheel*> wheels() const;
    Rigidbody* body() const { return body_.get(); }
    Drivetrain* drivetrain() const { return drivetrain_.get(); }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Vehicle;

    void FindParts();
    bool EnsureVehicle();
    void DestroyVehicle();
    void UpdateWheelStates(Rigidbody& body, float dt);

    Ref<Rigidbody> body_;
    Ref<Drivetrain> drivetrain_;
    // Wheels as first found, with their centres in the car's space at that time; a wheel
    // that goes away makes the car look for its wheels again.
    std::vector<Ref<Wheel>> wheelRefs_;
    std::vector<Wheel*> wheels_;
    std::vector<glm::vec3> wheelCentres_;
    std::unique_ptr<Vehicle> vehicle_;
};

}  // namespace engine
