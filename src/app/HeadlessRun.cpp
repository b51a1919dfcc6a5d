/*
 * Chooses between a real race and an empty scene by the options, and turns the result into an exit
 * code and text for the two output streams. The streams are only filled in the returned Outcome;
 * nothing is printed here.
 */
#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/CareerLaunch.h"
#include "app/HeadlessRace.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/PlayerPrefs.h"

namespace app {

HeadlessRun::Outcome HeadlessRun::Run() {
    if (!options_.track && !options_.CareerRace()) {
        return RunEmptyScene();
    }
    HeadlessRace::Report report = HeadlessRace(options_).Run();
    // These two cases put their message on the error stream and leave the output empty, even when
    // JSON was asked for, because no race was run.
    if (report.dataDamaged) {
        return {1, "", "circuit-seasons: " + report.problem + "\n"};
    }
    if (!report.refused.empty()) {
        return {CareerLaunch::kExitLocked, "", "circuit-seasons: " + report.refused + "\n"};
    }
    Outcome outcome;
    // 0 for a race that is over, kExitNotFinished for one that hit a limit, 1 for one that could
    // not be set up. The full report is still the output in all three.
    outcome.exitCode = report.finished ? 0 : report.timedOut ? kExitNotFinished : 1;
    outcome.output = options_.json ? HeadlessRace::ToJson(report) : HeadlessRace::ToText(report);
    return outcome;
}

HeadlessRun::Outcome HeadlessRun::RunEmptyScene() {
    engine::Engine engine;
    engine::Random::InitState(options_.seed);
    // The scene has to be registered before it can be loaded by name.
    engine.RegisterScene("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");

    engine::PlayerPrefs::Open(engine::AppPaths::DataDir() / engine::PlayerPrefs::kDefaultFileName);
    engine.RunFrames(options_.FrameLimit());
    engine::PlayerPrefs::Close();

    const auto& scene = engine::SceneManager::GetActiveScene();
    char line[256];
    std::snprintf(line, sizeof line,
                  "headless: %lld frames, %.3f s real, %.3f s game, scene \"%s\", %zu objects, "
                  "seed %llu\n",
                  static_cast<long long>(engine::Time::frameCount()),
                  engine::Time::realtimeSinceStartup(), engine::Time::time(), scene.name().c_str(),
                  scene.GetRootGameObjects().size(),
                  static_cast<unsigned long long>(options_.seed));
    return {0, line, ""};
}

}  // namespace app
