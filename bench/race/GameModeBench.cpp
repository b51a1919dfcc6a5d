#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "race/modes/ModeRules.h"
#include "rig/ModeRaceRig.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace {

using setup::GameMode;

// A race of four cars as the modes see it, standings 1 to 4 in car order, no markers.
struct ModeRace {
    explicit ModeRace(GameMode gameMode) : rig(Prepare(engine, gameMode), 4, 0) {
        rig.SetStandings({1, 2, 3, 4});
    }
    static GameMode Prepare(engine::Engine& engine, GameMode gameMode) {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        return gameMode;
    }

    engine::Engine engine;
    ModeRaceRig rig;
};

// One frame of a mode's rules with four cars, on the path that does the most work: Endurance
// counts a metre every frame, Domination times the leading player and redraws its label,
// Findings and Overtake check their endings; the other modes score only on checkpoint passes.
void BM_GameModeFrame(benchmark::State& state) {
    const auto gameMode = static_cast<GameMode>(state.range(0));
    ModeRace race(gameMode);
    race.rig.timer->Run();
    race.rig.control->raceStarted = true;
    race.rig.mode->OvertakeControll();
    race.rig.track->playerProgresses[0].currentPosition = gameMode == GameMode::Overtake ? 2 : 1;
    engine::Transform& player = race.rig.control->cars[0]->transform();
    float z = 0.0f;
    for (auto _ : state) {
        z += 1.5f;
        player.SetPosition(glm::vec3(0.0f, 0.0f, z));
        race.rig.mode->Update();
        benchmark::DoNotOptimize(race.rig.mode->traveledDistance);
    }
    static const char* const kNames[] = {"None",      "Duel",          "Endurance", "Domination",
                                         "BestSpeed", "Survival",      "Findings",  "BestTime",
                                         "Overtake",  "KingOfTheHill", "LapRace3x"};
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_GameModeFrame)->DenseRange(0, 10);

// One King of the Hill checkpoint pass: the points and the four HUD rows.
void BM_KingOfTheHillPass(benchmark::State& state) {
    ModeRace race(GameMode::KingOfTheHill);
    int car = 0;
    for (auto _ : state) {
        race.rig.mode->rules().CheckpointPassed(*race.rig.mode, car, 0, false);
        car = (car + 1) % 4;
        benchmark::DoNotOptimize(race.rig.mode->kothPoints);
    }
}
BENCHMARK(BM_KingOfTheHillPass);

}  // namespace
