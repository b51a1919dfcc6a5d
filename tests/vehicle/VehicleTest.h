/*
 * Provides the fixture for vehicle tests: a scripted input source, registered car assets, and
 * helpers that spawn cars and build the on-screen controls. Spawn() obtains its manager from
 * Manager(), which creates it on first use and hooks in the AI driver. A test that needs a
 * particular track should therefore call SetTrack() before its first spawn.
 */
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehiclephysics/TestTrack.h"
#include "foundation/BoolButton.h"
#include "foundation/MTouchSCamController.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "setup/Global.h"
#include "vehicle/Car.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/RaceControls.h"
#include "vehicle/SteeringSlider.h"

// The flat test road with the car assets registered and scripted input. Frame numbers in
// the script are the engine's frame count (framesRun() + 1 is the next frame).
class VehicleTest : public TestTrackTest {
protected:
    VehicleTest() {
        auto system = std::make_unique<engine::InputSystem>();
        // The input system takes over the source, so script is a plain pointer for queuing input
        // and must not be deleted. The cast is needed as AddSource() does not return the scripted
        // type.
        script = static_cast<engine::ScriptedInputSource*>(
            system->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::move(system));
        vehicle::CarCatalogue::RegisterAssets();
    }

    // Replaces the whole race data, so anything else set in it earlier is lost.
    void SetTrack(setup::TrackInfo::Track track) {
        setup::Global::raceData = setup::RaceData(setup::TrackInfo(track));
    }

    // Created once and then reused. Setting manager back to nullptr makes the next call build a
    // new one, hook included.
    vehicle::CarResourceManager& Manager() {
        if (manager == nullptr) {
            manager = vehicle::CarResourceManager::Create(nullptr);
            // Opponents get the AI driver, as in a race.
            manager->addDriver = [](engine::GameObject& car) -> engine::Component* {
                auto* driver = car.AddComponent<opponents::AICar>();
                car.AddComponent<opponents::AISpeedLimitsSelector>();
                return driver;
            };
        }
        return *manager;
    }
    // Returns null if the manager spawns nothing. The name is "Driver" plus the id, which tests
    // compare with the player name and the name plate.
    vehicle::Car* Spawn(int id, setup::CarModel model, int skin = 0, bool player = false,
                        glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        setup::CarInfo info(model, skin);
        info.name = "Driver" + std::to_string(id);
        vehicle::Car* car = Manager().SpawnCar(id, info, player);
        if (car != nullptr) {
            // The catalogue falls back to the Bullet for an unknown model, so the ride height
            // still matches the car that was spawned.
            const engine::VehicleSpec spec =
                vehicle::CarCatalogue::SpecFor(vehicle::CarCatalogue::Get(model));
            // The given point lies on the road, and the car is lifted by its ride height: {10, 0,
            // 0} puts it at x = 10 with y equal to that height.
            car->transform().SetPosition(at +
                                         glm::vec3(0, engine::VehicleFactory::RideHeight(spec), 0));
        }
        return car;
    }

    // The race's on-screen controls high above the road, seen by their own orthographic
    // camera as the race HUD's are.
    static constexpr int kTouchLayer = 5;
    // The button pointers are shortcuts into built and own nothing.
    struct Controls {
        vehicle::RaceControls built;
        vehicle::MobileControllerButtons* buttons;
        engine::Camera* cam;
        BoolButton* throttle;
        BoolButton* brake;
        BoolButton* handbrake;
        BoolButton* gearUp;
        BoolButton* gearDown;
        vehicle::SteeringSlider* slider;
    };
    Controls MakeControls() {
        engine::BuildScope scope;
        auto* hud = engine::GameObject::Create("Hud");
        // 500 units up keeps the controls clear of the cars and the road.
        hud->transform().SetPosition({0.0f, 500.0f, 0.0f});
        auto* camObject = engine::GameObject::Create("HudCamera", &hud->transform());
        camObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5.0f;
        Controls c{};
        c.built = vehicle::RaceControls::Create(*cam, kTouchLayer, &hud->transform());
        c.buttons = c.built.buttons;
        c.cam = cam;
        c.throttle = c.buttons->throttleButton;
        c.brake = c.buttons->brakeButton;
        c.handbrake = c.buttons->handbrakeButton;
        c.gearUp = c.buttons->gearUpButton;
        c.gearDown = c.buttons->gearDownButton;
        c.slider = c.buttons->steeringSlider;
        return c;
    }
    // Drops the depth and keeps the screen position, which is the form a scripted touch on the
    // target needs.
    glm::vec2 ScreenPointOf(const Controls& c, const engine::Component& target) const {
        const glm::vec3 p = c.cam->WorldToScreenPoint(target.transform().position());
        return {p.x, p.y};
    }
    int64_t NextFrame() const { return engine.framesRun() + 1; }

    engine::ScriptedInputSource* script = nullptr;
    // Null until Manager() is first called, so tests reach it through that method or after a
    // spawn.
    vehicle::CarResourceManager* manager = nullptr;
};
