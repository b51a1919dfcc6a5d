/*
 * Gives each mode test a race built to its own mode, car count and marker count. Build constructs
 * the ModeRaceRig and copies its component pointers into the fixture's fields, so a test calls it
 * before reading a field or using a helper. SetStandings, Pass and Lines go through the rig
 * itself, while CarActive reads the cars through the copied controller pointer.
 */
#pragma once

// The game modes' tests on the race rig (tests/rig/ModeRaceRig.h) that the benchmarks build
// too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
#include "rig/ModeRaceRig.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

class ModeRulesTest : public EngineTest {
protected:
    static constexpr const char* const* kNames = ModeRaceRig::kNames;

    // Runs before a test can call Build, so the tween system and the race time scale are already
    // in place when the rig is created.
    ModeRulesTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::SetTimeScale(race::GameController::kTimeScale);
    }

    void Build(setup::GameMode gameMode, int carCount, int markerCount) {
        // emplace destroys any earlier rig before constructing the next, so all the pointers below
        // must be copied again after it.
        rig_.emplace(gameMode, carCount, markerCount);
        ui = rig_->ui;
        overlay = rig_->overlay;
        timer = rig_->timer;
        track = rig_->track;
        control = rig_->control;
        drivetrain = rig_->drivetrain;
        modeObject = rig_->modeObject;
        mode = rig_->mode;
    }

    void SetStandings(const std::vector<int>& standings) { rig_->SetStandings(standings); }
    void Pass(int carID, int checkpoint) { rig_->Pass(carID, checkpoint); }
    std::string Lines() const { return rig_->Lines(); }

    static void SetLabelText(const engine::Ref<engine::GameObject>& label,
                             const std::string& text) {
        label->GetComponent<engine::TextMesh>()->SetText(text);
    }
    static std::string Text(const engine::Ref<engine::GameObject>& label) {
        return label->GetComponent<engine::TextMesh>()->text();
    }
    // carID doubles as the index into control->cars, so it must be below the number of cars.
    bool CarActive(int carID) const { return control->cars[carID]->gameObject().activeSelf(); }

    hud::UIControl* ui = nullptr;
    hud::RaceFinishedOverlay* overlay = nullptr;
    race::Timer* timer = nullptr;
    race::TrackController* track = nullptr;
    race::GameController* control = nullptr;
    engine::Drivetrain* drivetrain = nullptr;
    engine::GameObject* modeObject = nullptr;
    race::GameModeController* mode = nullptr;

private:
    // Empty until Build, because the rig needs the test's arguments; the forwarding helpers
    // dereference it unchecked.
    std::optional<ModeRaceRig> rig_;
};
