/*
 * Gives vehicle tests a drivable scene: a flat triangle-mesh road, cars built from a spec, and a
 * controller whose inputs the test writes as plain fields. The fixture sets the clock and builds
 * the road in its constructor, so both are in place when a test body starts. The test then spawns
 * a car, sets values on its controller and steps the engine, and the car picks those values up
 * when it polls the controller. Frames are sized to cover a single fixed step, so a check can look
 * at the car after each one.
 */
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "engine/vehiclephysics/VehicleFactory.h"
#include "support/EngineTest.h"

// Inputs a test sets by hand; counts how often the car asked for them.
class ScriptedCarController : public engine::CarController {
public:
    float throttle = 0.0f;
    float brakePedal = 0.0f;
    float steer = 0.0f;
    float handbrakeLever = 0.0f;
    // Added on each poll until the test sets it back to 0, so leaving it at 1 over three polls
    // adds 1 three times.
    int gearStep = 0;  // +1 / -1 asks for the next / previous gear
    int polls = 0;
    bool initialised = false;

protected:
    void Init() override { initialised = true; }
    void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn,
                  float& clutchIn, bool& startEngineIn, int& gear) override {
        ++polls;
        throttleIn = throttle;
        brakeIn = brakePedal;
        steerIn = steer;
        handbrakeIn = handbrakeLever;
        clutchIn = 0.0f;
        startEngineIn = false;
        // gear arrives holding a value and is changed relative to it; the other inputs are
        // overwritten.
        gear += gearStep;
    }
};

// A flat road 2 km across (a triangle mesh with a road surface) on the race clock.
class TestTrackTest : public EngineTest {
protected:
    TestTrackTest() {
        engine::Time::SetFixedDeltaTime(0.01f);
        engine::Time::SetTimeScale(1.5f);
        BuildRoad();
    }

public:
    static void BuildRoad() {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        constexpr int kCells = 40;
        constexpr float kCell = 50.0f;
        // Centres the grid on the origin: -40 * 50 * 0.5 = -1000, so vertices run from -1000 to
        // 1000 on both axes.
        const float start = -kCells * kCell * 0.5f;
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                mesh->vertices.push_back({start + x * kCell, 0.0f, start + z * kCell});
            }
        }
        for (uint32_t z = 0; z < kCells; ++z) {
            for (uint32_t x = 0; x < kCells; ++x) {
                // Vertices are stored row by row with kCells + 1 = 41 in a row, so i + 41 is the
                // neighbour one cell further along z. Both triangles are wound so that their
                // right-hand normal points up (+Y); swapping two indices would turn a face
                // downwards.
                const uint32_t i = z * (kCells + 1) + x;
                mesh->indices.insert(mesh->indices.end(), {i, i + kCells + 1, i + 1, i + 1,
                                                           i + kCells + 1, i + kCells + 2});
            }
        }
        auto* road = engine::GameObject::Create("Road");
        auto* collider = road->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(mesh);
        collider->SetSharedMaterial(std::make_shared<engine::PhysicMaterial>("Road"));
    }

protected:
    // A car standing on the road at (x, z), facing +Z, with a scripted controller.
    struct TestCar {
        engine::VehicleFactory::Car parts;
        ScriptedCarController* controller;
        engine::CarDynamics& dynamics() const { return *parts.dynamics; }
        engine::Drivetrain& drivetrain() const { return *parts.drivetrain; }
        engine::Transform& transform() const { return parts.root->transform(); }
    };
    TestCar SpawnCar(float x = 0.0f, float z = 0.0f, float veloLimit = 50.0f,
                     float dropHeight = 0.0f) {
        engine::VehicleSpec spec;
        spec.veloLimit = veloLimit;
        const float y = engine::VehicleFactory::RideHeight(spec) + dropHeight;
        // The controller starts as null because it can only be added once the factory has built
        // the root object.
        TestCar car{engine::VehicleFactory::Build(spec, {x, y, z}), nullptr};
        car.controller = car.parts.root->AddComponent<ScriptedCarController>();
        return car;
    }

    // Runs fixed steps (one frame each) while the check holds; false at the first miss.
    template <class F>
    bool StepsWhile(int steps, F&& check) {
        // The check runs after the frame and so sees what that step left behind. With zero steps
        // it is not called and the result is true.
        for (int i = 0; i < steps; ++i) {
            // Frame time is scaled by the time scale, so dividing by it yields one fixed step of
            // game time: 0.01 / 1.5 is about 0.00667, which scales back to 0.01. The time scale
            // must not be 0 here.
            engine.Frame(static_cast<double>(engine::Time::fixedDeltaTime()) /
                         engine::Time::timeScale());
            if (!check()) {
                return false;
            }
        }
        return true;
    }
    void Steps(int steps) {
        StepsWhile(steps, [] { return true; });
    }
};
