#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/vehiclephysics/VehicleSpec.h"

namespace engine {

class CarDynamics;
class Drivetrain;
class GameObject;
class Rigidbody;
class Transform;

// Builds a car from a VehicleSpec: a root with Rigidbody, Drivetrain and CarDynamics, a "Chassis"
// child with the box collider, and four wheel objects "WheelFL", "WheelFR", "WheelRL",
// "WheelRR". The input controller is the caller's to add.
class VehicleFactory {
public:
    struct Car {
        GameObject* root = nullptr;
        GameObject* chassis = nullptr;
        std::array<GameObject*, 4> wheels{};  // FL, FR, RL, RR
        Rigidbody* body = nullptr;
        Drivetrain* drivetrain = nullptr;
        CarDynamics* dynamics = nullptr;
    };

    // position is where the car's origin goes; the wheels hang below it.
    static Car Build(const VehicleSpec& spec, glm::vec3 position,
                     glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    // The parts of Build on an object of the caller's (a car model with its own body): the
    // Rigidbody, Drivetrain and CarDynamics the VehicleSpec describes, filled into car...
    static void AddDrive(GameObject& root, const VehicleSpec& spec, Car& car);
    // ... and wheel index (FL, FR, RL, RR) as a child of root, returned.
    static GameObject* AddWheel(GameObject& root, const VehicleSpec& spec, int index);
    // Height of the car's origin above flat ground with the suspension at rest.
    static float RideHeight(const VehicleSpec& spec);
};

}  // namespace engine
