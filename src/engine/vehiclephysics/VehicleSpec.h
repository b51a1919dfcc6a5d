#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Everything VehicleFactory needs to build a drivable car. Lengths in metres, mass in kg,
// speeds in m/s. The car's origin is the centre of its chassis box; +Z is forward.
struct VehicleSpec {
    enum class Drive { Front, Rear, All };

    std::string name = "Car";
    float mass = 1200.0f;
    glm::vec3 chassisSize{1.8f, 0.6f, 4.2f};
    // Centre of mass relative to the chassis centre (low keeps the car on its wheels).
    glm::vec3 centerOfMass{0.0f, -0.3f, 0.0f};

    // Wheel centres at rest: left / right at +-trackWidth / 2, front / rear at
    // +-wheelBase / 2 (plus wheelBaseOffset), wheelHeight below the chassis centre.
    float wheelBase = 2.6f;
    float wheelBaseOffset = 0.0f;
    float trackWidth = 1.6f;
    float wheelHeight = 0.25f;
    float wheelRadius = 0.34f;
    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.2f;
    float suspensionStiffness = 50.0f;
    float dampingCompression = 4.0f;
    float dampingRelaxation = 6.0f;
    // Tyre grip, front and rear (rear a touch higher keeps the tail in line).
    float frontGrip = 1.5f;
    float rearGrip = 1.6f;
    float rollInfluence = 0.05f;
    Drive drive = Drive::All;

    // Engine and gearbox (gear numbers as Drivetrain: reverse, neutral, first ...).
    float maxTorque = 400.0f;
    float minRpm = 1000.0f;
    float peakRpm = 4500.0f;
    float maxRpm = 7000.0f;
    std::vector<float> gearRatios{-3.2f, 0.0f, 3.4f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
    float finalDriveRatio = 3.7f;
    // The drivetrain's speed limit.
    float veloLimit = 1000.0f;

    float maxSteerAngle = 35.0f;
    float maxBrakeForce = 16000.0f;
    float handbrakeForce = 8000.0f;
    float aerodynamicDrag = 0.36f;
    float downforce = 1.0f;
};

}  // namespace engine
