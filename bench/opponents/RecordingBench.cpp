#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "foundation/CreationHelper.h"
#include "opponents/BestLapGhost.h"
#include "opponents/Recorder.h"
#include "opponents/RecordingFile.h"
#include "opponents/RecordingPlayer.h"
#include "vehicle/CarCatalogue.h"

namespace {

constexpr float kFrameRaceSeconds = 1.3f / 60.0f;  // the race clock over one frame
constexpr float kSpeedMs = 40.0f;
constexpr float kRadiusM = 400.0f;

// A pose on a rolling circle of 2.5 km, as a car at racing speed drives it, t race seconds in.
void PoseAt(engine::Transform& car, float t, float phase) {
    const float angle = kSpeedMs * t / kRadiusM + phase;
    car.SetPosition(
        {kRadiusM * std::cos(angle), 3.0f * std::sin(angle * 3.0f), kRadiusM * std::sin(angle)});
    car.SetEulerAngles({0.0f, -angle * engine::math::kRad2Deg, 0.0f});
}

// The recorders' own work in a frame of four cars driving a lap (moving the cars is not
// counted). Argument: 0 with the turn and height triggers alone, 1 with the best-lap ghost's
// snapshot every quarter second too.
void BM_RecordingFourCarsPerFrame(benchmark::State& state) {
    engine::Engine engine;
    float clock = 0.0f;
    std::vector<engine::Transform*> cars;
    std::vector<opponents::Recorder*> recorders;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* car = engine::GameObject::Create("Car");
        auto* recorder = car->AddComponent<opponents::Recorder>();
        recorder->raceClock = [&clock] { return clock; };
        if (state.range(0) != 0) {
            recorder->secondsBetweenSnapshots = opponents::BestLapGhost::kSecondsBetweenSnapshots;
        }
        recorder->StartRecording();
        cars.push_back(&car->transform());
        recorders.push_back(recorder);
    }
    for (auto _ : state) {
        clock += kFrameRaceSeconds;
        for (size_t i = 0; i < cars.size(); ++i) {
            PoseAt(*cars[i], clock, static_cast<float>(i) * 0.1f);
        }
        const auto begin = std::chrono::steady_clock::now();
        for (opponents::Recorder* recorder : recorders) {
            recorder->LateUpdate();
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    size_t snapshots = 0;
    for (opponents::Recorder* recorder : recorders) {
        snapshots += recorder->GetSnapshots().size();
    }
    state.counters["snapshotsPerCarPerMinute"] =
        static_cast<double>(snapshots) / 4.0 / (static_cast<double>(clock) / 60.0);
}
// 20000 frames: a race of five and a half minutes.
BENCHMARK(BM_RecordingFourCarsPerFrame)
    ->ArgName("ghostTrigger")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kNanosecond);

// A lap of the circle as the ghost keeps it: a snapshot every quarter second.
std::vector<opponents::Snapshot> CircleLap() {
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    std::vector<opponents::Snapshot> lap;
    const float lapSeconds = 2.0f * engine::math::kPi * kRadiusM / kSpeedMs;
    for (float t = 0.0f; t < lapSeconds; t += opponents::BestLapGhost::kSecondsBetweenSnapshots) {
        PoseAt(probe->transform(), t, 0.0f);
        lap.push_back({probe->transform().position(), probe->transform().eulerAngles(), t});
    }
    lap.push_back(lap.back());
    engine::DestroyImmediate(probe);
    return lap;
}

// The ghost's work in one frame: a see-through car following the stored lap.
void BM_GhostPlaybackPerFrame(benchmark::State& state) {
    engine::Engine engine;
    vehicle::CarCatalogue::RegisterAssets();
    const std::vector<opponents::Snapshot> lap = CircleLap();
    float clock = 0.0f;
    engine::GameObject* ghost =
        CreationHelper::SpawnLocal(vehicle::CarCatalogue::GhostAssetPath(
                                       vehicle::CarCatalogue::Get(setup::CarModel::Porsche911GT3)),
                                   nullptr, lap.front().position);
    auto* player = ghost->AddComponent<opponents::RecordingPlayer>();
    player->raceClock = [&clock] { return clock; };
    for (const char* wheel : vehicle::CarCatalogue::kWheelNames) {
        player->wheels.emplace_back(ghost->transform().Find(wheel));
    }
    player->Play(lap, 0.0f);
    for (auto _ : state) {
        clock += kFrameRaceSeconds;
        if (!player->playing()) {
            clock = 0.0f;
            player->Play(lap, 0.0f);
        }
        const auto begin = std::chrono::steady_clock::now();
        player->LateUpdate();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["lapSnapshots"] = static_cast<double>(lap.size());
}
BENCHMARK(BM_GhostPlaybackPerFrame)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kNanosecond);

// Keeping a new best lap at the lap's end: the text and the whole-file write (synced).
void BM_SaveBestLap(benchmark::State& state) {
    engine::Engine engine;
    const std::vector<opponents::Snapshot> lap = CircleLap();
    char pattern[] = "/tmp/cs-bench-ghost-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    for (auto _ : state) {
        benchmark::DoNotOptimize(opponents::RecordingFile::Save(dir, "Porsche911GT3.txt", lap));
    }
    state.counters["bytes"] = static_cast<double>(opponents::RecordingFile::Format(lap).size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveBestLap)->Unit(benchmark::kMicrosecond);

// Reading a stored lap back when the race starts.
void BM_ParseLap(benchmark::State& state) {
    engine::Engine engine;
    const std::string text = opponents::RecordingFile::Format(CircleLap());
    for (auto _ : state) {
        benchmark::DoNotOptimize(opponents::RecordingFile::Parse(text));
    }
}
BENCHMARK(BM_ParseLap)->Unit(benchmark::kMicrosecond);

}  // namespace
