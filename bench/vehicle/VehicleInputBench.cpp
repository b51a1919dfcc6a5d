#include <vector>

#include <benchmark/benchmark.h>

#include "career/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "race/CarInfo.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteeringSlider.h"

namespace {

// A race's four cars (the player on the slider, three AI drivers) and the on-screen
// controls, started and then frozen so only the input work is measured.
struct RaceInput {
    engine::Engine engine;
    vehicle::MobileControllerButtons* buttons = nullptr;
    vehicle::SteeringSlider* slider = nullptr;
    vehicle::PedalButton* throttle = nullptr;
    std::vector<vehicle::MobileCarController*> controllers;

    RaceInput() {
        career::Options::SetSteeringWithGyro(false);
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        vehicle::CarCatalogue::RegisterAssets();
        {
            engine::BuildScope scope;
            auto* root = engine::GameObject::Create("Controls");
            buttons = root->AddComponent<vehicle::MobileControllerButtons>();
            auto pedal = [&](const char* name) {
                return engine::GameObject::Create(name, &root->transform())
                    ->AddComponent<vehicle::PedalButton>();
            };
            throttle = pedal("Throttle");
            buttons->throttleButton = throttle;
            buttons->brakeButton = pedal("Brake");
            buttons->handbrakeButton = pedal("Handbrake");
            buttons->gearUpButton = pedal("GearUp");
            buttons->gearDownButton = pedal("GearDown");
            slider = engine::GameObject::Create("Slider", &root->transform())
                         ->AddComponent<vehicle::SteeringSlider>();
            buttons->steeringSlider = slider;
        }
        auto* manager = vehicle::CarResourceManager::Create(nullptr);
        for (int id = 0; id < 4; ++id) {
            race::CarInfo info(race::CarModel::Vice, id);
            vehicle::Car* car = manager->SpawnCar(id, info, id == 0);
            car->transform().SetPosition({id * 10.0f, 0.7f, 0.0f});
            controllers.push_back(car->GetComponent<vehicle::MobileCarController>());
        }
        engine.RunFrames(2);
        throttle->isPressed = true;
        slider->OnTouchDown({0, 0});
    }
};

// One frame of input: the controls' touch dispatch and every car's poll, mapping and
// smoothing, steering swept across the slider's range.
void BM_InputFourCars(benchmark::State& state) {
    RaceInput race;
    float value = -1.0f;
    for (auto _ : state) {
        value = value >= 1.0f ? -1.0f : value + 0.01f;
        race.slider->currentPosition = value;
        race.buttons->Update();
        for (vehicle::MobileCarController* controller : race.controllers) {
            controller->Update();
        }
        benchmark::DoNotOptimize(race.controllers[0]->steerInput);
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
