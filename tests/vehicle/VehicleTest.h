#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehiclephysics/TestTrack.h"
#include "race/Global.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteeringSlider.h"

// The flat test road with the car assets registered and scripted input. Frame numbers in
// the script are the engine's frame count (framesRun() + 1 is the next frame).
class VehicleTest : public TestTrackTest {
protected:
    VehicleTest() {
        auto system = std::make_unique<engine::InputSystem>();
        script = static_cast<engine::ScriptedInputSource*>(
            system->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::move(system));
        vehicle::CarCatalogue::RegisterAssets();
    }

    void SetTrack(race::TrackInfo::Track track) {
        race::Global::raceData = race::RaceData(race::TrackInfo(track));
    }

    vehicle::CarResourceManager& Manager() {
        if (manager == nullptr) {
            manager = vehicle::CarResourceManager::Create(nullptr);
        }
        return *manager;
    }
    vehicle::Car* Spawn(int id, race::CarModel model, int skin = 0, bool player = false,
                        glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        race::CarInfo info(model, skin);
        info.name = "Driver" + std::to_string(id);
        vehicle::Car* car = Manager().SpawnCar(id, info, player);
        if (car != nullptr) {
            const engine::VehicleSpec spec =
                vehicle::CarCatalogue::SpecFor(vehicle::CarCatalogue::Get(model));
            car->transform().SetPosition(at +
                                         glm::vec3(0, engine::VehicleFactory::RideHeight(spec), 0));
        }
        return car;
    }

    // On-screen controls high above the road, seen by their own camera.
    struct Controls {
        vehicle::MobileControllerButtons* buttons;
        engine::Camera* cam;
        vehicle::PedalButton* throttle;
        vehicle::PedalButton* brake;
        vehicle::PedalButton* handbrake;
        vehicle::PedalButton* gearUp;
        vehicle::PedalButton* gearDown;
        vehicle::SteeringSlider* slider;
    };
    Controls MakeControls() {
        constexpr glm::vec3 kOrigin{0.0f, 500.0f, 0.0f};
        Controls c{};
        // Settings first: everything wakes up when the scope ends.
        engine::BuildScope scope;
        auto* camObject = engine::GameObject::Create("ControlsCamera");
        camObject->transform().SetPosition(kOrigin);
        c.cam = camObject->AddComponent<engine::Camera>();
        auto* root = engine::GameObject::Create("Controls");
        root->transform().SetPosition(kOrigin + glm::vec3(0, 0, 10));
        auto pedal = [&](const char* name, glm::vec3 at) {
            auto* go = engine::GameObject::Create(name, &root->transform());
            go->transform().SetLocalPosition(at);
            go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
            return go->AddComponent<vehicle::PedalButton>();
        };
        c.throttle = pedal("Throttle", {4, -2, 0});
        c.brake = pedal("Brake", {-4, -2, 0});
        c.handbrake = pedal("Handbrake", {2, -2, 0});
        c.gearUp = pedal("GearUp", {4, 1, 0});
        c.gearDown = pedal("GearDown", {4, -0.5f, 0});
        auto* track = engine::GameObject::Create("SliderTrack", &root->transform());
        track->transform().SetLocalPosition({-2, 2, 0});
        auto* knob = engine::GameObject::Create("Knob", &track->transform());
        knob->AddComponent<engine::BoxCollider>()->SetSize({5.0f, 1.0f, 0.2f});
        c.slider = knob->AddComponent<vehicle::SteeringSlider>();
        c.slider->startX = -2.0f;
        c.slider->endX = 2.0f;
        c.slider->indicator = &knob->transform();
        c.slider->mainCam = c.cam;
        c.buttons = root->AddComponent<vehicle::MobileControllerButtons>();
        c.buttons->cam = c.cam;
        c.buttons->throttleButton = c.throttle;
        c.buttons->brakeButton = c.brake;
        c.buttons->handbrakeButton = c.handbrake;
        c.buttons->gearUpButton = c.gearUp;
        c.buttons->gearDownButton = c.gearDown;
        c.buttons->steeringSlider = c.slider;
        return c;
    }
    glm::vec2 ScreenPointOf(const Controls& c, const engine::Component& target) const {
        const glm::vec3 p = c.cam->WorldToScreenPoint(target.transform().position());
        return {p.x, p.y};
    }
    int64_t NextFrame() const { return engine.framesRun() + 1; }

    engine::ScriptedInputSource* script = nullptr;
    vehicle::CarResourceManager* manager = nullptr;
};
