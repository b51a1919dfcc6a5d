#pragma once

// A race scene as its builder lays it out: the HUD with its results overlay, mode labels and
// countdown, the scene's own track controller, the race timer and the race controller. The
// scene "Monza Track" builds it; "Main" is the menu to leave for. Cars are bare objects with
// their identity and a switched-off controller that drives nothing, added by the tests that
// need them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vehiclephysics/CarController.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "race/Countdown.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

class IdleCarController : public engine::CarController {
protected:
    void GetInput(float&, float&, float&, float&, float&, bool&, int&) override {}
};

class RaceControlTest : public EngineTest {
protected:
    RaceControlTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine.RegisterScene("Monza Track", [this](engine::Scene&) { BuildRace(); });
        engine.RegisterScene("Main", [](engine::Scene&) {});
    }

    // Loads the race scene for the race in Global::raceData (a plain Monza race with three
    // opponents when none is set).
    void LoadRace() {
        if (!setup::Global::raceData) {
            setup::Global::raceData =
                setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Monza));
        }
        engine.LoadScene(engine.SceneIndex("Monza Track"));
    }

    void BuildRace() {
        engine::BuildScope build;
        auto* hudRoot = engine::GameObject::Create("HUD");
        ui = hudRoot->AddComponent<hud::UIControl>();
        overlay = engine::GameObject::Create("Results", &hudRoot->transform())
                      ->AddComponent<hud::RaceFinishedOverlay>();
        ui->raceFinishedOverlay = overlay;
        ui->timeDisplay =
            Label("Time", engine::GameObject::Create("TimePanel", &hudRoot->transform()), "");
        ui->placeDisplay =
            Label("Place", engine::GameObject::Create("PlacePanel", &hudRoot->transform()), "");
        ui->playerFirst_Domination = &Label("PlayerFirst", hudRoot, "00:12:50")->gameObject();
        ui->oponentFirst_Domination = &Label("OponentFirst", hudRoot, "00:07:50")->gameObject();
        ui->passSpeed_BestSpeed = &Label("PassSpeed", hudRoot, "233")->gameObject();
        auto* countdownObject = engine::GameObject::Create("Countdown", &hudRoot->transform());
        countdownText = Label("CountdownText", countdownObject, "");
        countdownObject->SetActive(false);
        countdownObject->AddComponent<engine::AudioSource>();
        ui->countdown = countdownObject->AddComponent<race::Countdown>();

        track = engine::GameObject::Create("SceneTrack")->AddComponent<race::TrackController>();
        control =
            engine::GameObject::Create("GameController")->AddComponent<race::GameController>();
        control->ui = ui;
        control->track = track;
        control->normalTrackTemplate = TrackTemplate("NormalTrack");
        control->reverseTrackTemplate = TrackTemplate("ReverseTrack");
        control->tutorialTrackTemplate = TrackTemplate("TutorialTrack");
        control->gameModeTemplate = sceneModeTemplate;
        control->timer = engine::GameObject::Create("Timer")->AddComponent<race::Timer>();
    }

    static engine::TemplatePtr TrackTemplate(const std::string& name) {
        return std::make_shared<engine::ObjectTemplate>(
            name, [](engine::GameObject& root) { root.AddComponent<race::TrackController>(); });
    }
    static engine::TemplatePtr ModeTemplate(const std::string& name) {
        return std::make_shared<engine::ObjectTemplate>(
            name, [](engine::GameObject& root) { root.AddComponent<race::GameModeController>(); });
    }

    engine::TextMesh* Label(const std::string& name, engine::GameObject* parent,
                            const std::string& text) {
        auto* label = engine::GameObject::Create(name, &parent->transform())
                          ->AddComponent<engine::TextMesh>();
        label->SetText(text);
        return label;
    }

    // Cars driven by "You", "Ann", "Bob" and "Cid", each with its progress on the scene's
    // track.
    void AddCars(int count) {
        static const char* const kNames[] = {"You", "Ann", "Bob", "Cid"};
        for (int i = 0; i < count; ++i) {
            auto* go = engine::GameObject::Create("Car " + std::to_string(i));
            auto* car = go->AddComponent<vehicle::Car>();
            car->Init(i, kNames[i % 4]);
            // As spawned: nobody drives before the start.
            go->AddComponent<IdleCarController>()->SetEnabled(false);
            control->cars.push_back(car);
        }
        if (control->track != nullptr) {
            control->track->playerProgresses.assign(count,
                                                    race::TrackController::PlayerProgress(1));
        }
    }

    engine::TemplatePtr sceneModeTemplate;
    hud::UIControl* ui = nullptr;
    hud::RaceFinishedOverlay* overlay = nullptr;
    engine::TextMesh* countdownText = nullptr;
    race::TrackController* track = nullptr;
    race::GameController* control = nullptr;
};
