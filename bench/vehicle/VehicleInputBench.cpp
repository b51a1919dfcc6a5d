#include <vector>

#include <benchmark/benchmark.h>

#include "career/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "foundation/BoolButton.h"
#include "foundation/MTouchSCamController.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "setup/CarInfo.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/RaceControls.h"
#include "vehicle/SteeringSlider.h"

namespace {

constexpr int kTouchLayer = 5;

// A race's four cars (the player on the slider, three AI drivers) and the on-screen
// controls, started and then frozen with one finger resting on the throttle and another
// dragging the slider, so only the input work is measured.
struct RaceInput {
    engine::Engine engine;
    engine::ScriptedInputSource* script = nullptr;
    vehicle::RaceControls controls;
    std::vector<vehicle::MobileCarController*> controllers;

    RaceInput() {
        career::Options::SetSteeringWithGyro(false);
        auto input = std::make_unique<engine::InputSystem>();
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::move(input));
        vehicle::CarCatalogue::RegisterAssets();
        engine::Camera* cam = nullptr;
        {
            engine::BuildScope scope;
            auto* hud = engine::GameObject::Create("Hud");
            hud->transform().SetPosition({0.0f, 500.0f, 0.0f});
            auto* camObject = engine::GameObject::Create("HudCamera", &hud->transform());
            camObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
            cam = camObject->AddComponent<engine::Camera>();
            cam->orthographic = true;
            controls = vehicle::RaceControls::Create(*cam, kTouchLayer, &hud->transform());
        }
        auto* manager = vehicle::CarResourceManager::Create(nullptr);
        // Opponents get the AI driver, as in a race.
        manager->addDriver = [](engine::GameObject& car) -> engine::Component* {
            auto* driver = car.AddComponent<opponents::AICar>();
            car.AddComponent<opponents::AISpeedLimitsSelector>();
            return driver;
        };
        for (int id = 0; id < 4; ++id) {
            setup::CarInfo info(setup::CarModel::Vice, id);
            vehicle::Car* car = manager->SpawnCar(id, info, id == 0);
            car->transform().SetPosition({id * 10.0f, 0.7f, 0.0f});
            controllers.push_back(car->GetComponent<vehicle::MobileCarController>());
        }
        auto screenPoint = [&](const engine::Transform& at, glm::vec3 local) {
            const glm::vec3 p = cam->WorldToScreenPoint(at.TransformPoint(local));
            return glm::vec2(p.x, p.y);
        };
        const engine::Transform& track = controls.buttons->steeringSlider->transform();
        script->TouchDown(1, 0, screenPoint(controls.buttons->throttleButton->transform(), {}));
        script->TouchDown(1, 1, screenPoint(track, {}));
        script->TouchMove(2, 1, screenPoint(track, {0.5f, 0.0f, 0.0f}));
        engine.RunFrames(2);
    }
};

// One frame of input: the controls' touch dispatch (the slider's drag, the resting throttle
// finger) and every car's poll, mapping and smoothing.
void BM_InputFourCars(benchmark::State& state) {
    RaceInput race;
    for (auto _ : state) {
        race.controls.dispatcher->Update();
        for (vehicle::MobileCarController* controller : race.controllers) {
            controller->Update();
        }
        benchmark::DoNotOptimize(race.controllers[0]->steerInput);
    }
    if (!race.controls.buttons->throttleButton->isPressed ||
        !race.controls.buttons->steeringSlider->isHeld) {
        state.SkipWithError("the fingers did not reach the controls");
    }
}
BENCHMARK(BM_InputFourCars);

// The response curve alone, over the whole input range.
void BM_SteeringCurve(benchmark::State& state) {
    float value = -1.0f;
    for (auto _ : state) {
        value = value >= 1.0f ? -1.0f : value + 0.001f;
        benchmark::DoNotOptimize(vehicle::MobileCarController::SteeringCurve(value));
    }
}
BENCHMARK(BM_SteeringCurve);

}  // namespace
BENCHMARK_MAIN();
