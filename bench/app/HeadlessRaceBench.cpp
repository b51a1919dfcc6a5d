#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDataDir.h"
#include "app/GameScenes.h"
#include "app/HeadlessRace.h"
#include "app/TrackAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppPaths.h"
#include "setup/Global.h"

namespace {

using Track = setup::TrackInfo::Track;

using bench_app::UseScratchDataDir;

// A whole one-lap race with four cars until the player's result line is written. Counters:
// game seconds simulated per wall second (the speed-up over real time) and frames per race.
void BM_HeadlessRace(benchmark::State& state) {
    UseScratchDataDir();
    app::LaunchOptions options;
    options.headless = true;
    options.track = static_cast<Track>(state.range(0));
    options.reversed = state.range(1) != 0;
    double gameSeconds = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        app::HeadlessRace::Report report = app::HeadlessRace(options).Run();
        if (!report.problem.empty()) {
            state.SkipWithError(report.problem.c_str());
            break;
        }
        gameSeconds += report.gameSeconds;
        frames += static_cast<double>(report.frames);
    }
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerRace"] =
        benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessRace)
    ->ArgNames({"track", "reversed"})
    ->ArgsProduct({{static_cast<int>(Track::Monza), static_cast<int>(Track::Canyon),
                    static_cast<int>(Track::Country), static_cast<int>(Track::Test)},
                   {0, 1}})
    ->Args({static_cast<int>(Track::Desert), 0})  // its first course
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A one-lap Monza race with four cars, without and with the ghost of the player's best lap
// (kept by a race before the timed ones). Counters as BM_HeadlessRace, and the mean time of a
// frame.
void BM_HeadlessRaceGhost(benchmark::State& state) {
    UseScratchDataDir();
    app::LaunchOptions options;
    options.headless = true;
    options.track = Track::Monza;
    app::HeadlessRace(options).Run();
    options.ghost = state.range(0) != 0;
    double gameSeconds = 0.0;
    double frames = 0.0;
    double wallSeconds = 0.0;
    bool raced = true;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        app::HeadlessRace::Report report = app::HeadlessRace(options).Run();
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += report.gameSeconds;
        frames += static_cast<double>(report.frames);
        raced = raced && (!options.ghost || (report.ghost && report.ghost->raced));
    }
    if (!raced) {
        state.SkipWithError("the ghost did not race");
    }
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frameMicroseconds"] = frames > 0.0 ? wallSeconds * 1e6 / frames : 0.0;
}
BENCHMARK(BM_HeadlessRaceGhost)
    ->ArgName("ghost")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Building a track scene: meshes, colliders, markers, templates and the HUD.
void BM_BuildTrackScene(benchmark::State& state) {
    const auto track = static_cast<Track>(state.range(0));
    app::TrackAssets::Get(track);  // read once, as in a game session
    for (auto _ : state) {
        engine::Engine engine;
        setup::Global::raceData.reset();
        app::GameScenes::RegisterAll(engine);
        engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(track));
        benchmark::DoNotOptimize(engine::SceneManager::GetActiveScene().GetRootGameObjects());
    }
}
BENCHMARK(BM_BuildTrackScene)
    ->ArgName("track")
    ->DenseRange(static_cast<int>(Track::Monza), static_cast<int>(Track::Test))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
