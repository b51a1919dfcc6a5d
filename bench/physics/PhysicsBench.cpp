#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/VehicleFactory.h"

using namespace engine;

namespace {

// A flat square road of cells x cells quads (two triangles each), 2 km across.
void BuildRoad(int cells) {
    auto mesh = std::make_shared<CollisionMesh>();
    const float size = 2000.0f / static_cast<float>(cells);
    const float start = -1000.0f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.push_back({start + x * size, 0.0f, start + z * size});
        }
    }
    const auto n = static_cast<uint32_t>(cells);
    for (uint32_t z = 0; z < n; ++z) {
        for (uint32_t x = 0; x < n; ++x) {
            const uint32_t i = z * (n + 1) + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    }
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
}

// Four cars circling at 30 m/s, driven straight through CarDynamics (no controller).
std::vector<CarDynamics*> SpawnCircling() {
    std::vector<CarDynamics*> cars;
    for (int i = 0; i < 4; ++i) {
        VehicleSpec spec;
        spec.veloLimit = 30.0f;
        auto car = VehicleFactory::Build(
            spec, {static_cast<float>(i) * 30.0f - 45.0f, VehicleFactory::RideHeight(spec), 0});
        car.dynamics->throttle = 1.0f;
        car.dynamics->steering = 0.4f;
        cars.push_back(car.dynamics);
    }
    return cars;
}

// One physics step of four cars: the world step plus each car's per-step work.
void FourCarsStep(benchmark::State& state) {
    Engine engine;
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTimeScale(1.5f);
    BuildRoad(static_cast<int>(state.range(0)));
    auto cars = SpawnCircling();
    engine.RunFrames(400);  // up to speed and circling
    PhysicsWorld& world = PhysicsWorld::Instance();
    for (auto _ : state) {
        world.FixedStep(0.01f);
        for (CarDynamics* car : cars) {
            car->FixedUpdate();
        }
        world.AfterFixedUpdate();
    }
    state.counters["triangles"] = static_cast<double>(2 * state.range(0) * state.range(0));
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FourCarsStep)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// One nearest-hit ray down onto the road among four cars.
void SingleRaycast(benchmark::State& state) {
    Engine engine;
    Time::SetFixedDeltaTime(0.01f);
    BuildRoad(100);
    SpawnCircling();
    engine.RunFrames(10);
    RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 100.0f ? -100.0f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 10.0f, 3.0f}, {0, -1, 0}, hit, 50.0f));
    }
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SingleRaycast);

}  // namespace

BENCHMARK_MAIN();
