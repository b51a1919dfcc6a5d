#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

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
    GameObject* road = GameObject::Create("Road");
    road->SetLayer(8);
    road->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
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

// Nearest-hit rays among four cars on the road: a wheel's, short and down onto the road, and
// a driver's, long and level through the cars. Each runs through our queries and, as the
// baseline in the same world, through Bullet's own ray test (its broadphase and mesh trees).
struct RayCase {
    glm::vec3 from;
    glm::vec3 direction;
    float length;
    float sweep;   // how far along x the ray's start moves between rays
    bool roadToo;  // a driver's ray looks for cars only
};

RayCase CaseOf(int which) {
    if (which == 0) {
        return {{-100.0f, 1.0f, 3.0f}, {0, -1, 0}, 1.2f, 200.0f, true};  // a wheel's
    }
    return {{-100.0f, 0.6f, -4.0f}, {1, 0, 0.04f}, 60.0f, 100.0f, false};  // a driver's
}

constexpr int kRoadLayer = 8;

// Bullet's nearest hit, leaving the road out when asked to.
struct BulletClosest : btCollisionWorld::ClosestRayResultCallback {
    BulletClosest(const btVector3& a, const btVector3& b, bool roadToo)
        : ClosestRayResultCallback(a, b), roadToo(roadToo) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return roadToo || !object->getCollisionShape()->isConcave();
    }
    bool roadToo;
};

void Raycast(benchmark::State& state) {
    Engine engine;
    Time::SetFixedDeltaTime(0.01f);
    BuildRoad(100);
    SpawnCircling();
    engine.RunFrames(10);
    const RayCase c = CaseOf(static_cast<int>(state.range(0)));
    const bool ours = state.range(1) == 0;
    btCollisionWorld& bullet = PhysicsWorld::Instance().bulletWorld();
    RaycastHit hit;
    float dx = 0.0f;
    int hits = 0;
    for (auto _ : state) {
        dx = dx > c.sweep ? 0.0f : dx + 0.37f;
        const glm::vec3 from = c.from + glm::vec3(dx, 0, 0);
        const glm::vec3 dir = glm::normalize(c.direction);
        if (ours) {
            const uint32_t mask = c.roadToo ? Physics::kAllLayers : ~(1u << kRoadLayer);
            hits += Physics::Raycast(from, dir, hit, c.length, mask) ? 1 : 0;
        } else {
            const btVector3 a(from.x, from.y, from.z);
            const glm::vec3 end = from + dir * c.length;
            const btVector3 b(end.x, end.y, end.z);
            BulletClosest result(a, b, c.roadToo);
            bullet.rayTest(a, b, result);
            hits += result.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hitShare"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(Raycast)->ArgNames({"ray", "bullet"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
