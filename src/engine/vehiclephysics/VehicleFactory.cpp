/*
 * Assembles a car from a spec: the root gets its body, drivetrain and dynamics, then a chassis box
 * and four wheels are added as children. Build does all of it inside one BuildScope, while
 * AddDrive and AddWheel can be used alone on an existing object. The wheels carry settings only;
 * CarDynamics finds them below the root and simulates them.
 */
#include "engine/vehiclephysics/VehicleFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "engine/vehiclephysics/Wheel.h"

namespace engine {

float VehicleFactory::RideHeight(const VehicleSpec& spec) {
    return spec.wheelHeight + spec.wheelRadius;
}

void VehicleFactory::AddDrive(GameObject& root, const VehicleSpec& spec, Car& car) {
    car.root = &root;
    car.body = root.AddComponent<Rigidbody>();
    car.body->SetMass(spec.mass);
    car.body->SetCenterOfMass(spec.centerOfMass);
    // CarDynamics adds its own air drag, growing with the square of speed; drag on the body would
    // come on top.
    car.body->SetDrag(0.0f);
    car.body->SetAngularDrag(0.05f);

    car.drivetrain = root.AddComponent<Drivetrain>();
    Drivetrain& dt = *car.drivetrain;
    dt.maxTorque = spec.maxTorque;
    dt.minRpm = spec.minRpm;
    dt.peakRpm = spec.peakRpm;
    dt.maxRpm = spec.maxRpm;
    dt.gearRatios = spec.gearRatios;
    dt.finalDriveRatio = spec.finalDriveRatio;
    dt.veloLimit = spec.veloLimit;

    // CarDynamics looks up the Rigidbody and Drivetrain in Awake, so both are added before it.
    car.dynamics = root.AddComponent<CarDynamics>();
    CarDynamics& dyn = *car.dynamics;
    dyn.maxSteerAngle = spec.maxSteerAngle;
    dyn.maxBrakeForce = spec.maxBrakeForce;
    dyn.handbrakeForce = spec.handbrakeForce;
    dyn.aerodynamicDrag = spec.aerodynamicDrag;
    dyn.downforce = spec.downforce;
}

// Index must be 0 to 3: below 2 is front, even is left. The mask only keeps the name lookup inside
// the table.
GameObject* VehicleFactory::AddWheel(GameObject& root, const VehicleSpec& spec, int index) {
    static const char* const kNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const bool front = index < 2;
    const bool left = index % 2 == 0;
    auto* go = GameObject::Create(kNames[index & 3], &root.transform());
    const float z = (front ? 0.5f : -0.5f) * spec.wheelBase + spec.wheelBaseOffset;
    go->transform().SetLocalPosition(
        {(left ? -0.5f : 0.5f) * spec.trackWidth, -spec.wheelHeight, z});
    auto* w = go->AddComponent<Wheel>();
    w->radius = spec.wheelRadius;
    w->suspensionRestLength = spec.suspensionRestLength;
    w->suspensionTravel = spec.suspensionTravel;
    w->suspensionStiffness = spec.suspensionStiffness;
    w->dampingCompression = spec.dampingCompression;
    w->dampingRelaxation = spec.dampingRelaxation;
    w->grip = front ? spec.frontGrip : spec.rearGrip;
    w->rollInfluence = spec.rollInfluence;
    w->steered = front;
    w->handbraked = !front;
    // With rear drive the front wheels get false and the rear ones true.
    w->powered =
        spec.drive == VehicleSpec::Drive::All ||
        (front ? spec.drive == VehicleSpec::Drive::Front : spec.drive == VehicleSpec::Drive::Rear);
    return go;
}

VehicleFactory::Car VehicleFactory::Build(const VehicleSpec& spec, glm::vec3 position,
                                          glm::quat rotation, Transform* parent) {
    // Every part exists before any of them wakes up.
    BuildScope scope;
    // The scope lasts until the return, so CarDynamics wakes with its wheels in place. Had it
    // found none, its list would stay empty and EnsureVehicle, which searches again only for a
    // lost wheel, would keep failing.
    Car car;
    GameObject* root = GameObject::Create(spec.name, parent);
    root->transform().SetPositionAndRotation(position, rotation);
    AddDrive(*root, spec, car);

    car.chassis = GameObject::Create("Chassis", &root->transform());
    car.chassis->AddComponent<BoxCollider>()->SetSize(spec.chassisSize);
    for (int i = 0; i < 4; ++i) {
        car.wheels[static_cast<size_t>(i)] = AddWheel(*root, spec, i);
    }
    return car;
}

}  // namespace engine
