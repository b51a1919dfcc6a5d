/*
 * Measures the CPU cost of the AI drivers' Update calls in a running race, kept apart from physics
 * and the rest of the frame. Race sets up the track, controller and cars, and runs one frame
 * before disabling the drivers. The benchmark then alternates two steps: a timed pass calling
 * Update on the drivers, and an untimed engine frame in which AIReadingController can hand their
 * results to the cars. The world carries over between iterations, so the drivers sense a race that
 * keeps developing.
 */
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/VehicleFactory.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "race/GameController.h"
#include "race/TrackAsset.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"

namespace {

// The same number gets the name "Car" and is given to the chassis, so a lookup of the layer by
// name finds these cars.
constexpr int kCarLayer = 8;

// Passes the driver's outputs to the car, as the game's input controller does.
class AIReadingController : public engine::CarController {
protected:
    void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn,
                  float& clutchIn, bool& startEngineIn, int& /*targetGear*/) override {
        // The cast is unchecked; it holds because Race stores an AICar in aiDriver.
        const auto* ai = static_cast<const opponents::AICar*>(aiDriver.get());
        steerIn = ai->newSteerNormalize;
        // A sliding car ignores the driver's pedals: throttle drops to 0 and the brake is held at
        // 0.2, while steering still follows the driver.
        throttleIn = ai->isCarSliding ? 0.0f : ai->newThrottleVal;
        brakeIn = ai->isCarSliding ? 0.2f : ai->newBrakeVal;
        handbrakeIn = 0.0f;
        clutchIn = 0.0f;
        startEngineIn = false;
    }
};

// The Test Track with three AI cars from the grid, their drivers taken out of the frame loop
// so that the benchmark runs them itself.
struct Race {
    Race() {
        engine::Time::SetFixedDeltaTime(0.01f);
        engine::Time::SetTimeScale(1.5f);
        engine::Time::SetTargetFrameRate(60);
        engine::LayerMask::SetLayerName(kCarLayer, "Car");
        setup::Global::raceData =
            setup::RaceData(3, setup::TrackInfo(setup::TrackInfo::Track::Test));
        const auto asset = race::TrackAsset::Load(setup::TrackInfo::Track::Test);
        if (!asset) {
            return;
        }
        // One object per source mesh lets each part of the track keep its own surface material.
        for (const race::TrackMesh& source : asset->meshes) {
            auto mesh = std::make_shared<engine::CollisionMesh>();
            mesh->vertices = source.vertices;
            mesh->indices = source.indices;
            auto* collider =
                engine::GameObject::Create(source.name)->AddComponent<engine::MeshCollider>();
            collider->SetSharedMesh(mesh);
            collider->SetSharedMaterial(std::make_shared<engine::PhysicMaterial>(source.surface));
        }
        auto* points = engine::GameObject::Create("TrackPoints");
        points->SetTag("TrackPoints");
        points->transform().SetPosition(asset->waypoints[0].position);
        // Waypoint 0 is the parent object itself, so the children start at index 1.
        for (size_t i = 1; i < asset->waypoints.size(); ++i) {
            engine::GameObject::Create("Point", &points->transform())
                ->transform()
                .SetPosition(asset->waypoints[i].position);
        }
        auto* controlObject = engine::GameObject::Create("GameController");
        controlObject->SetActive(false);
        auto* control = controlObject->AddComponent<race::GameController>();
        control->track = controlObject->AddComponent<race::TrackController>();
        control->raceStarted = true;
        race::GameController::instance = control;
        for (const race::TrackPose& pose : asset->buoys) {
            auto* buoy = engine::GameObject::Create("Buoy");
            buoy->transform().SetPositionAndRotation(pose.position, pose.Rotation());
            control->track->buoys.push_back(&buoy->transform());
        }
        for (int slot = 0; slot < 3; ++slot) {
            const race::TrackPose& pose = asset->normal.grid[static_cast<size_t>(slot)];
            engine::VehicleSpec spec;
            // The grid pose gives x and z; the height is the road's at that point, or 0 where none
            // is found, plus the ride height for this spec.
            const glm::vec3 at{pose.position.x,
                               asset->RoadHeightAt(pose.position.x, pose.position.z).value_or(0) +
                                   engine::VehicleFactory::RideHeight(spec),
                               pose.position.z};
            auto parts = engine::VehicleFactory::Build(spec, at, pose.Rotation());
            parts.chassis->SetLayer(kCarLayer);
            auto* car = parts.root->AddComponent<vehicle::Car>();
            car->id = slot + 1;
            car->type = setup::CarModel::Vice;
            // Cars are indexed by id, not slot: slot 0 grows the list to 2 and fills index 1, slot
            // 2 grows it to 4 and fills index 3. Index 0 is not assigned here.
            control->cars.resize(static_cast<size_t>(slot) + 2, nullptr);
            control->cars[static_cast<size_t>(slot) + 1] = car;
            parts.root->AddComponent<opponents::AISpeedLimitsSelector>();
            auto* ai = parts.root->AddComponent<opponents::AICar>();
            auto* controller = parts.root->AddComponent<AIReadingController>();
            controller->aiControlled = true;
            controller->aiDriver = ai;
            drivers.push_back(ai);
        }
        engine.RunFrames(1);  // the drivers start
        for (auto* ai : drivers) {
            // Comes after the first frame, and keeps later frames from updating a driver a second
            // time. GetInput still works, as it reads the driver's fields directly.
            ai->SetEnabled(false);
        }
    }
    // The body runs before the members are destroyed, so the static pointer is cleared while the
    // engine still exists.
    ~Race() {
        race::GameController::instance = nullptr;
        setup::Global::Reset();
    }

    // Being a member, the engine is constructed before the constructor's body creates objects.
    engine::Engine engine;
    // Plain pointers that own nothing; they point at components on the cars' root objects.
    std::vector<opponents::AICar*> drivers;
};

// Sensing and steering of three opponents in one frame (seven rays each in the first 15 s,
// five afterwards), while the race goes on between the timed parts.
void BM_AISensingAndSteeringThreeOpponents(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (auto* ai : race.drivers) {
            ai->Update();
        }
        const auto end = std::chrono::steady_clock::now();
        // In seconds, for the three drivers together, not per car.
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        race.engine.RunFrames(1);
    }
}
// Manual time keeps RunFrames out of the result. The fixed count also sets how much of the run
// falls in the early seven-ray phase, so changing it can shift the average.
BENCHMARK(BM_AISensingAndSteeringThreeOpponents)->UseManualTime()->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
