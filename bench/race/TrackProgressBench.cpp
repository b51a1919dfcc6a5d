/*
 * Measures one UpdatePositions call on a track controller. Buoys are spread evenly round a circle
 * and handed over before Init, and the cars follow in SetupCars. Each timed frame moves the cars
 * first, so the update works on new positions.
 */
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/TrackController.h"
#include "vehicle/Car.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

glm::vec3 OnLoop(float turn) {
    return {400.0f * std::sin(kTwoPi * turn), 0.0f, 400.0f * std::cos(kTwoPi * turn)};
}

// One frame of track progress for four cars on a 500-buoy loop (buoy tracking and ranking),
// the cars a little further along each frame.
void BM_TrackProgressFourCars(benchmark::State& state) {
    engine::Engine engine;
    constexpr int kBuoys = 500;
    auto* track = engine::GameObject::Create("Track")->AddComponent<race::TrackController>();
    for (int i = 0; i < kBuoys; ++i) {
        auto* buoy = engine::GameObject::Create("Buoy");
        buoy->transform().SetPosition(OnLoop(static_cast<float>(i) / kBuoys));
        track->buoys.push_back(&buoy->transform());
    }
    std::vector<engine::Ref<vehicle::Car>> cars;
    for (int i = 0; i < 4; ++i) {
        auto* car = engine::GameObject::Create("Car")->AddComponent<vehicle::Car>();
        car->id = i;
        cars.push_back(car);
    }
    // Buoy i sits at turn i / 500, so 427 is turn 0.854, where car 0 starts.
    track->startBuoy = 427;
    track->Init(nullptr);
    track->SetupCars(cars);
    float turn[4] = {0.854f, 0.852f, 0.850f, 0.848f};
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            // Cars further back move faster, so the order changes: car 3 gains 0.0003 turns a
            // frame on car 0 and closes its 0.006 gap in 20.
            turn[i] = std::fmod(turn[i] + 0.0001f * static_cast<float>(i + 2), 1.0f);
            cars[i]->transform().SetPosition(OnLoop(turn[i]));
        }
        track->UpdatePositions();
        benchmark::DoNotOptimize(track->playerProgresses[0].currentPosition);
    }
}
BENCHMARK(BM_TrackProgressFourCars);

}  // namespace

BENCHMARK_MAIN();
