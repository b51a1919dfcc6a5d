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
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace {

using setup::GameMode;

// A race of four cars as the modes see it: the HUD's mode labels, the race timer, the track
// controller with the cars' standings and the race controller (asleep, so it builds nothing).
struct ModeRace {
    explicit ModeRace(GameMode gameMode) {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        setup::Global::gameMode = gameMode;
        setup::Global::raceData =
            setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Country));
        engine::GameObject* hudRoot = engine::GameObject::Create("HUD");
        ui = hudRoot->AddComponent<hud::UIControl>();
        hud::UIControl::instance = ui;
        auto label = [hudRoot](const char* name) {
            return engine::GameObject::Create(name, &hudRoot->transform())
                ->AddComponent<engine::TextMesh>();
        };
        ui->lapDisplay = label("Lap");
        ui->timeDisplay = label("Time");
        ui->metersStat_Endurance = &label("Meters")->gameObject();
        ui->playerFirst_Domination = &label("PlayerFirst")->gameObject();
        ui->oponentFirst_Domination = &label("OponentFirst")->gameObject();
        ui->collected_Findings = &label("Collected")->gameObject();
        for (int i = 0; i < 4; ++i) {
            ui->playerName_Koth.push_back(label("Name"));
            ui->playerPoints_Koth.push_back(label("Points"));
        }
        ui->raceFinishedOverlay = hudRoot->AddComponent<hud::RaceFinishedOverlay>();
        timer = engine::GameObject::Create("Timer")->AddComponent<race::Timer>();
        track = engine::GameObject::Create("Track")->AddComponent<race::TrackController>();
        engine::GameObject* controlObject = engine::GameObject::Create("GameController");
        controlObject->SetActive(false);
        control = controlObject->AddComponent<race::GameController>();
        race::GameController::instance = control;
        control->ui = ui;
        control->track = track;
        for (int i = 0; i < 4; ++i) {
            auto* car = engine::GameObject::Create("Car")->AddComponent<vehicle::Car>();
            car->id = i;
            car->playerName = "Driver" + std::to_string(i);
            control->cars.push_back(car);
        }
        track->Init(control);
        track->SetupCars(control->cars);
        for (int i = 0; i < 4; ++i) {
            track->playerProgresses[static_cast<size_t>(i)].currentPosition = i + 1;
        }
        mode = engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>();
        mode->Init();
    }

    engine::Engine engine;
    hud::UIControl* ui = nullptr;
    race::Timer* timer = nullptr;
    race::TrackController* track = nullptr;
    race::GameController* control = nullptr;
    race::GameModeController* mode = nullptr;
};

// One frame of a mode's rules with four cars, on the path that does the most work: Endurance
// counts a metre every frame, Domination times the leading player and redraws its label,
// Findings and Overtake check their endings; the other modes score only on checkpoint passes.
void BM_GameModeFrame(benchmark::State& state) {
    const auto gameMode = static_cast<GameMode>(state.range(0));
    ModeRace race(gameMode);
    race.timer->Run();
    race.control->raceStarted = true;
    race.mode->OvertakeControll();
    race.track->playerProgresses[0].currentPosition = gameMode == GameMode::Overtake ? 2 : 1;
    engine::Transform& player = race.control->cars[0]->transform();
    float z = 0.0f;
    for (auto _ : state) {
        z += 1.5f;
        player.SetPosition(glm::vec3(0.0f, 0.0f, z));
        race.mode->Update();
        benchmark::DoNotOptimize(race.mode->traveledDistance);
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
        race.mode->rules().CheckpointPassed(*race.mode, car, 0, false);
        car = (car + 1) % 4;
        benchmark::DoNotOptimize(race.mode->kothPoints);
    }
}
BENCHMARK(BM_KingOfTheHillPass);

}  // namespace
