#pragma once

// A race as the game modes see it: the HUD with the mode labels and the results screen, the
// race timer, a track controller ranking nobody by itself (the tests set the standings), cars
// with identities, and the race controller, left asleep so it does not build a race of its
// own. The mode's markers are trigger boxes in a row; the ring template carries a collider
// the mode must strip.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

class ModeRulesTest : public EngineTest {
protected:
    static constexpr const char* kNames[] = {"You", "Ann", "Bob", "Cid"};

    ModeRulesTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::SetTimeScale(race::GameController::kTimeScale);
    }

    void Build(setup::GameMode gameMode, int carCount, int markerCount) {
        setup::Global::gameMode = gameMode;
        setup::Global::raceData =
            setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Country));
        setup::Global::raceData->carInfos.resize(static_cast<size_t>(carCount));

        engine::GameObject* hudRoot = engine::GameObject::Create("HUD");
        ui = hudRoot->AddComponent<hud::UIControl>();
        hud::UIControl::instance = ui;
        ui->lapDisplay = Label("LapDisplay", Panel("LapPanel", hudRoot));
        ui->bestLapDisplay = Label("BestLap", hudRoot);
        ui->timeDisplay = Label("Time", Panel("TimePanel", hudRoot));
        ui->placeDisplay = Label("Place", hudRoot);
        ui->firstPassed_duel = LabelObject("FirstPassed", hudRoot);
        ui->metersStat_Endurance = LabelObject("Meters", hudRoot);
        ui->playerFirst_Domination = LabelObject("PlayerFirst", hudRoot);
        ui->oponentFirst_Domination = LabelObject("OponentFirst", hudRoot);
        ui->passSpeed_BestSpeed = LabelObject("PassSpeed", hudRoot);
        ui->eliminatedPlayer_Survival = LabelObject("Eliminated", hudRoot);
        ui->eliminatedPlayer_Survival->SetActive(false);
        ui->collected_Findings = LabelObject("Collected", hudRoot);
        for (int i = 0; i < 4; ++i) {
            ui->playerName_Koth.push_back(Label("Name" + std::to_string(i), hudRoot));
            ui->playerPoints_Koth.push_back(Label("Points" + std::to_string(i), hudRoot));
        }
        overlay = engine::GameObject::Create("Results", &hudRoot->transform())
                      ->AddComponent<hud::RaceFinishedOverlay>();
        ui->raceFinishedOverlay = overlay;
        timer = engine::GameObject::Create("Timer")->AddComponent<race::Timer>();

        track = engine::GameObject::Create("Track")->AddComponent<race::TrackController>();
        engine::GameObject* controlObject = engine::GameObject::Create("GameController");
        controlObject->SetActive(false);
        control = controlObject->AddComponent<race::GameController>();
        race::GameController::instance = control;
        control->ui = ui;
        control->track = track;
        control->timer = timer;
        for (int i = 0; i < carCount; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Car " + std::to_string(i));
            auto* car = go->AddComponent<vehicle::Car>();
            car->Init(i, kNames[i % 4]);
            if (i == 0) {
                drivetrain = go->AddComponent<engine::Drivetrain>();
            }
            control->cars.push_back(car);
        }
        track->checkpointCount = 12;  // as on a real track
        track->Init(control);
        track->SetupCars(control->cars);

        engine::GameObject* markers = engine::GameObject::Create("Markers");
        markers->SetActive(false);
        modeObject = engine::GameObject::Create("Mode");
        mode = modeObject->AddComponent<race::GameModeController>();
        for (int i = 0; i < markerCount; ++i) {
            engine::GameObject* marker =
                engine::GameObject::Create("Marker" + std::to_string(i), &markers->transform());
            marker->transform().SetPosition(glm::vec3(0.0f, 0.0f, 100.0f * static_cast<float>(i)));
            auto* box = marker->AddComponent<engine::BoxCollider>();
            box->SetSize(glm::vec3(3.0f, 8.0f, 20.0f));
            box->SetTrigger(true);
            mode->checkpoints.push_back(&marker->transform());
        }
        mode->ringTemplate = std::make_shared<engine::ObjectTemplate>(
            "Ring", [](engine::GameObject& root) { root.AddComponent<engine::BoxCollider>(); });
        mode->Init();
    }

    void SetStandings(const std::vector<int>& standings) {
        for (size_t i = 0; i < standings.size(); ++i) {
            track->playerProgresses[i].currentPosition = standings[i];
        }
    }
    void Pass(int carID, int checkpoint) {
        mode->modeCheckpoints[static_cast<size_t>(checkpoint)]->CarEntered(carID);
    }
    static void SetLabelText(const engine::Ref<engine::GameObject>& label,
                             const std::string& text) {
        label->GetComponent<engine::TextMesh>()->SetText(text);
    }
    static std::string Text(const engine::Ref<engine::GameObject>& label) {
        return label->GetComponent<engine::TextMesh>()->text();
    }
    bool CarActive(int carID) const { return control->cars[carID]->gameObject().activeSelf(); }

    // "place name [player] total" of every line, best laps left out.
    std::string Lines() const {
        std::string text;
        for (const auto& line : overlay->lines()) {
            text += (text.empty() ? "" : " | ") + std::to_string(line.place) + " " + line.name +
                    (line.isPlayer ? " [player] " : " ") + line.totalTime;
        }
        return text;
    }

    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, &parent->transform());
    }
    engine::TextMesh* Label(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, &parent->transform())
            ->AddComponent<engine::TextMesh>();
    }
    engine::GameObject* LabelObject(const std::string& name, engine::GameObject* parent) {
        return &Label(name, parent)->gameObject();
    }

    hud::UIControl* ui = nullptr;
    hud::RaceFinishedOverlay* overlay = nullptr;
    race::Timer* timer = nullptr;
    race::TrackController* track = nullptr;
    race::GameController* control = nullptr;
    engine::Drivetrain* drivetrain = nullptr;
    engine::GameObject* modeObject = nullptr;
    race::GameModeController* mode = nullptr;
};
