/*
 * Assembles a complete race scene in one constructor: the global race set-up, the HUD, the timer,
 * the track, the race controller with its cars, and last the markers and the mode. The order
 * matters, because later parts are given pointers to earlier ones and the mode is initialised only
 * when its lists are filled. Afterwards the caller plays the race by hand with SetStandings and
 * Pass, and Lines turns the results screen into one string to compare.
 */
#include "rig/ModeRaceRig.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/GameModeCheckpoint.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

ModeRaceRig::ModeRaceRig(setup::GameMode gameMode, int carCount, int markerCount) {
    setup::Global::gameMode = gameMode;
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Country));
    // One default entry per car, so an index below carCount is valid here as well as in the
    // controller's car list.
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
    // Starts hidden, unlike the labels around it.
    ui->eliminatedPlayer_Survival->SetActive(false);
    ui->collected_Findings = LabelObject("Collected", hudRoot);
    // Four rows whatever the number of cars, as many as there are names in kNames.
    for (int i = 0; i < 4; ++i) {
        ui->playerName_Koth.push_back(Label("Name" + std::to_string(i), hudRoot));
        ui->playerPoints_Koth.push_back(Label("Points" + std::to_string(i), hudRoot));
    }
    overlay = engine::GameObject::Create("Results", &hudRoot->transform())
                  ->AddComponent<hud::RaceFinishedOverlay>();
    ui->raceFinishedOverlay = overlay;
    timer = engine::GameObject::Create("Timer")->AddComponent<race::Timer>();
    timer->display = ui->timeDisplay.get();

    track = engine::GameObject::Create("Track")->AddComponent<race::TrackController>();
    engine::GameObject* controlObject = engine::GameObject::Create("GameController");
    // Switched off before the component is added, so the controller never gets to wake. That is
    // why its instance pointer and its links are set by hand below.
    controlObject->SetActive(false);
    control = controlObject->AddComponent<race::GameController>();
    race::GameController::instance = control;
    control->ui = ui;
    control->track = track;
    control->timer = timer;
    for (int i = 0; i < carCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Car " + std::to_string(i));
        auto* car = go->AddComponent<vehicle::Car>();
        // Names repeat after four cars: car 5 gets kNames[5 % 4], which is "Ann" again, so longer
        // fields cannot be told apart by name.
        car->Init(i, kNames[i % 4]);
        // Car 0 alone gets a drivetrain; with a carCount of 0 the drivetrain pointer stays null.
        if (i == 0) {
            drivetrain = go->AddComponent<engine::Drivetrain>();
        }
        control->cars.push_back(car);
    }
    // A bare number, since the rig adds no checkpoint objects to the track.
    track->checkpointCount = 12;  // as on a real track
    track->Init(control);
    // Comes after the loop, so the list passed on is complete.
    track->SetupCars(control->cars);

    engine::GameObject* markers = engine::GameObject::Create("Markers");
    markers->SetActive(false);
    modeObject = engine::GameObject::Create("Mode");
    mode = modeObject->AddComponent<race::GameModeController>();
    for (int i = 0; i < markerCount; ++i) {
        engine::GameObject* marker =
            engine::GameObject::Create("Marker" + std::to_string(i), &markers->transform());
        // Marker 2 stands at z = 200. The boxes are 20 deep and 100 apart, so neighbours do not
        // overlap.
        marker->transform().SetPosition(glm::vec3(0.0f, 0.0f, 100.0f * static_cast<float>(i)));
        auto* box = marker->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(3.0f, 8.0f, 20.0f));
        box->SetTrigger(true);
        mode->checkpoints.push_back(&marker->transform());
    }
    mode->ringTemplate = std::make_shared<engine::ObjectTemplate>(
        "Ring", [](engine::GameObject& root) { root.AddComponent<engine::BoxCollider>(); });
    // Comes last, once the marker list and the ring template are in place.
    mode->Init();
}

// Entry i goes to car i: {2, 1} puts car 1 in the lead. The list must not be longer than the
// field; a shorter one leaves the remaining cars as they were.
void ModeRaceRig::SetStandings(const std::vector<int>& standings) {
    for (size_t i = 0; i < standings.size(); ++i) {
        track->playerProgresses[i].currentPosition = standings[i];
    }
}

// Calls the checkpoint's entry method directly, so no car has to move and no physics step is
// needed. The index is not checked against the mode's checkpoints.
void ModeRaceRig::Pass(int carID, int checkpoint) {
    mode->modeCheckpoints[static_cast<size_t>(checkpoint)]->CarEntered(carID);
}

// The separator is added only when text already holds a line, so there is none at either end. A
// player line and a second one give "1 You [player] A | 2 Ann B", where A and B are the total
// times; an empty overlay gives an empty string.
std::string ModeRaceRig::Lines() const {
    std::string text;
    for (const auto& line : overlay->lines()) {
        text += (text.empty() ? "" : " | ") + std::to_string(line.place) + " " + line.name +
                (line.isPlayer ? " [player] " : " ") + line.totalTime;
    }
    return text;
}

engine::GameObject* ModeRaceRig::Panel(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, &parent->transform());
}

engine::TextMesh* ModeRaceRig::Label(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, &parent->transform())->AddComponent<engine::TextMesh>();
}

// For the HUD fields that hold the object instead of its text mesh.
engine::GameObject* ModeRaceRig::LabelObject(const std::string& name, engine::GameObject* parent) {
    return &Label(name, parent)->gameObject();
}
