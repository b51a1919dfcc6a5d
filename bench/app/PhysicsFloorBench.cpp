/*
 * Measures how much of a race's running time is the physics alone. Record plays a headless race
 * and, through its frame observer, writes down where the cars stood and which pedals and time
 * scale each frame had. BM_PhysicsFloor then builds a fresh engine with just the track geometry
 * and physics cars, feeds it those inputs in the same order and compares the two speeds. The
 * comparison rests on both runs sharing start poses, time settings and frame inputs, which is why
 * Recording carries them all.
 */
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ScratchDataDir.h"
#include "app/HeadlessRace.h"
#include "app/TrackAssets.h"
#include "app/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppPaths.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/VehicleFactory.h"
#include "race/GameController.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"

namespace {

using Track = setup::TrackInfo::Track;

struct Pedals {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steering = 0.0f;
    float handbrake = 0.0f;
    int targetGear = -1;
};

// One frame: the game's time scale and each car's pedals.
struct FrameInput {
    float timeScale = 1.0f;
    // Index i is the car at index i of Recording::cars; empty if no car had been captured when the
    // frame was recorded.
    std::vector<Pedals> cars;
};

// Where a car stood when the observer first saw the cars, with its game object's name, by which
// ModelNamed later finds the model.
struct StartPose {
    std::string assetName;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What the cars of one real race were told to do, frame by frame, and what it cost.
struct Recording {
    std::vector<StartPose> cars;
    std::vector<FrameInput> frames;
    int frameRate = 60;
    float fixedStep = 0.02f;
    float maximumDelta = 1.0f / 3.0f;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int64_t physicsSteps = 0;
};

using bench_app::UseScratchDataDir;

// Runs one race to its end and returns its inputs. The report's problem text goes to problem, and
// the caller must check that it is empty before using the recording.
Recording Record(Track track, bool reversed, std::string& problem) {
    UseScratchDataDir();
    app::LaunchOptions options;
    options.headless = true;
    options.track = track;
    options.reversed = reversed;
    Recording recording;
    std::vector<engine::CarDynamics*> dynamics;
    int64_t stepStart = 0;
    app::HeadlessRace race(options);
    race.SetFrameObserver([&] {
        const race::GameController* control = race::GameController::instance;
        if (control == nullptr) {
            return;
        }
        // An empty list means no car has been captured yet, so this set-up repeats until one is
        // found and then stays off. The pointers are kept, so the cars must live until the last
        // call.
        if (dynamics.empty()) {
            for (const auto& car : control->cars) {
                if (car == nullptr) {
                    continue;
                }
                const engine::Transform& t = car->transform();
                recording.cars.push_back({car->gameObject().name(), t.position(), t.rotation()});
                // A missing component is kept as null to hold the car's index, and gives default
                // pedals below.
                dynamics.push_back(car->GetComponent<engine::CarDynamics>());
            }
            recording.frameRate = engine::Time::targetFrameRate();
            recording.fixedStep = engine::Time::fixedDeltaTime();
            recording.maximumDelta = engine::Time::maximumDeltaTime();
            if (auto* world = engine::Engine::Get().GetSystem<engine::PhysicsWorld>()) {
                stepStart = world->stepCount();
            }
        }
        FrameInput& frame = recording.frames.emplace_back();
        frame.timeScale = engine::Time::timeScale();
        for (const engine::CarDynamics* d : dynamics) {
            frame.cars.push_back(d != nullptr ? Pedals{d->throttle, d->brake, d->steering,
                                                       d->handbrake, d->targetGear}
                                              : Pedals{});
        }
        if (auto* world = engine::Engine::Get().GetSystem<engine::PhysicsWorld>()) {
            // Overwritten on every call, so the last one stands. With 100 calls that see the cars
            // it spans the 99 gaps between them, matching the 99 inputs left once the final frame
            // is popped.
            recording.physicsSteps = world->stepCount() - stepStart;
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const app::HeadlessRace::Report report = race.Run();
    recording.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording.gameSeconds = report.gameSeconds;
    problem = report.problem;
    if (!recording.frames.empty()) {
        recording.frames.pop_back();  // the check after the last frame
    }
    return recording;
}

// Takes the first model whose asset name equals the given one, or the first of the catalogue when
// none does, so the catalogue must not be empty.
const vehicle::CarModelData& ModelNamed(const std::string& assetName) {
    for (const vehicle::CarModelData& data : vehicle::CarCatalogue::All()) {
        if (assetName == data.assetName) {
            return data;
        }
    }
    return vehicle::CarCatalogue::All().front();
}

// The floor under a race: the track's solid meshes and bare physics cars of the same models
// on the same grid, fed the recorded pedals frame by frame. No race, AI or HUD code runs.
// Counters: game seconds per wall second of the floor and of the recorded race, their ratio,
// and physics steps of each (they should match).
void BM_PhysicsFloor(benchmark::State& state) {
    const auto track = static_cast<Track>(state.range(0));
    std::string problem;
    const Recording recording = Record(track, state.range(1) != 0, problem);
    const auto asset = app::TrackAssets::Get(track);
    if (!problem.empty() || !asset || recording.cars.empty()) {
        state.SkipWithError(problem.empty() ? "the race recorded no cars" : problem.c_str());
        return;
    }
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        // With the race's settings the frames split into physics steps as they did there: at 60
        // frames per second and a 0.02 s step, six frames cover 0.1 s, or five steps.
        engine::Time::SetTargetFrameRate(recording.frameRate);
        engine::Time::SetFixedDeltaTime(recording.fixedStep);
        engine::Time::SetMaximumDeltaTime(recording.maximumDelta);
        app::TrackGeometry::Build(asset);
        std::vector<engine::CarDynamics*> cars;
        for (const StartPose& pose : recording.cars) {
            const engine::VehicleSpec spec =
                vehicle::CarCatalogue::SpecFor(ModelNamed(pose.assetName));
            cars.push_back(
                engine::VehicleFactory::Build(spec, pose.position, pose.rotation).dynamics);
        }
        engine->Frame(0.0);  // the objects join the world before the clock starts
        const double gameStart = engine::Time::time();
        const int64_t stepStart = engine::PhysicsWorld::Instance().stepCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (const FrameInput& input : recording.frames) {
            engine::Time::SetTimeScale(input.timeScale);
            const std::vector<Pedals>& frame = input.cars;
            for (size_t i = 0; i < cars.size() && i < frame.size(); ++i) {
                engine::CarDynamics& d = *cars[i];
                d.throttle = frame[i].throttle;
                d.brake = frame[i].brake;
                d.steering = frame[i].steering;
                d.handbrake = frame[i].handbrake;
                d.targetGear = frame[i].targetGear;
            }
            // The frame is told a fixed length and not the real time taken, so the simulated time
            // does not depend on the machine's speed.
            engine->Frame(1.0 / recording.frameRate);
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        gameSeconds += engine::Time::time() - gameStart;
        steps += engine::PhysicsWorld::Instance().stepCount() - stepStart;
        // Dropped while the timer is paused; left to the end of the scope, the teardown would be
        // timed.
        engine.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double floorRate = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    const double raceRate =
        recording.wallSeconds > 0.0 ? recording.gameSeconds / recording.wallSeconds : 0.0;
    state.counters["floorGameSecondsPerSecond"] = floorRate;
    state.counters["raceGameSecondsPerSecond"] = raceRate;
    // How many times slower the whole race is than its physics: a floor of 200 game seconds per
    // second against a race of 50 gives 4.
    state.counters["raceOverFloor"] = raceRate > 0.0 ? floorRate / raceRate : 0.0;
    state.counters["floorSteps"] = static_cast<double>(steps) / iterations;
    state.counters["raceSteps"] = static_cast<double>(recording.physicsSteps);
}
// Four tracks in both directions plus Desert make nine runs. The fixed single iteration also keeps
// the library from calling the function again to find a count, which would record the race anew
// each time.
BENCHMARK(BM_PhysicsFloor)
    ->ArgNames({"track", "reversed"})
    ->ArgsProduct({{static_cast<int>(Track::Monza), static_cast<int>(Track::Canyon),
                    static_cast<int>(Track::Country), static_cast<int>(Track::Test)},
                   {0, 1}})
    ->Args({static_cast<int>(Track::Desert), 0})  // its first course
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
