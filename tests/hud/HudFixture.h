/*
 * Builds a HUD's object tree for tests without a real track: two empty scenes are registered, one
 * is loaded, and panels and labels are created under one root and assigned to the fields of a
 * UIControl. The same builders record each object by name, and the visibility checks read from
 * that record. Construction leaves the HUD uninitialised. A test first changes what it needs and
 * then calls InitUi, which passes in the race controller.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

// A race HUD as a scene lays it out: each label under its own panel, the game-mode panels
// hidden, the rest shown; a race controller it is initialised with; the "Main" scene to leave
// for. The race runs on Monza with four cars unless a test changes Global::raceData first.
class HudTest : public EngineTest {
protected:
    HudTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine.RegisterScene("Monza Track", [](engine::Scene&) {});
        engine.RegisterScene("Main", [](engine::Scene&) {});
        engine.LoadScene(engine.SceneIndex("Monza Track"));
        setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Monza));

        auto* root = engine::GameObject::Create("HUD");
        ui = root->AddComponent<hud::UIControl>();
        ui->lapDisplay = Label("lapDisplay", Panel("lapPanel", root));
        ui->timeDisplay = Label("timeDisplay", Panel("timePanel", root));
        ui->bestLapDisplay = Label("bestLapDisplay", root);
        ui->placeDisplay = Label("placeDisplay", root);
        // For this mode and the next five lines' modes the field gets the inner stat object, which
        // is itself switched on, while the panel around it starts hidden. Shown("duelPanel") is
        // therefore false at first and Shown("firstPassed_duel") true.
        ui->firstPassed_duel = Object("firstPassed_duel", Panel("duelPanel", root, false));
        ui->metersStat_Endurance = Object("metersStat", Panel("endurancePanel", root, false));
        ui->playerFirst_Domination = Object("playerFirst", Panel("dominationPlayer", root, false));
        ui->oponentFirst_Domination =
            Object("oponentFirst", Panel("dominationOponent", root, false));
        ui->passSpeed_BestSpeed = Object("passSpeed", Panel("bestSpeedPanel", root, false));
        ui->collected_Findings = Object("collected", Panel("findingsPanel", root, false));
        ui->points_Koth = Panel("points_Koth", root, false);
        ui->exitOverlay = Panel("exitOverlay", root, false);
        ui->ingameHelp = Panel("ingameHelp", root, false);
        ui->tutorialLabels = Panel("tutorialLabels", root, false);
        ui->raceFinishedOverlay =
            engine::GameObject::Create("RaceFinishedOverlay", &root->transform())
                ->AddComponent<hud::RaceFinishedOverlay>();
    }

    // The race controller, created when a test needs it (its creation sets the clock).
    race::GameController& Control() {
        // Later calls return the same controller, so the clock is set by the first call only; a
        // test that wants another time scale sets it after that.
        if (control == nullptr) {
            control =
                engine::GameObject::Create("GameController")->AddComponent<race::GameController>();
        }
        return *control;
    }

    // Creates the controller if the test has not done so yet, and the clock can change here for
    // that reason.
    void InitUi() { ui->Init(Control()); }

    // Reads the object's own switch, not that of the panel around it. A name that was never built
    // makes at() throw.
    bool Shown(const std::string& name) const { return objects.at(name)->activeSelf(); }
    // A copy of the switches at this moment, so snapshots from before and after an action can be
    // compared.
    std::map<std::string, bool> Visibility() const {
        std::map<std::string, bool> v;
        for (const auto& [name, go] : objects) {
            v[name] = go->activeSelf();
        }
        return v;
    }
    const std::string& ActiveSceneName() { return engine.activeScene().name(); }

    // The other builders end here. The name is also the key in objects, so using it twice leaves
    // only the newer object reachable by name, while the older one stays in the tree.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent,
                              bool shown = true) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
        go->SetActive(shown);
        objects[name] = go;
        return go;
    }
    engine::GameObject* Object(const std::string& name, engine::GameObject* parent) {
        return Panel(name, parent);
    }
    engine::TextMesh* Label(const std::string& name, engine::GameObject* parent) {
        return Panel(name, parent)->AddComponent<engine::TextMesh>();
    }

    hud::UIControl* ui = nullptr;
    race::GameController* control = nullptr;
    // Plain pointers that own nothing: look a name up only while its object is alive.
    std::map<std::string, engine::GameObject*> objects;
};
