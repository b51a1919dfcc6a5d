/*
 * Turns a loaded race scene into one that can be played in the window. EnsureOn attaches the
 * component to the race controller's object, and its Update polls until the cars are ready, then
 * dresses the scene once and notes the start time. From then on Update ties the audio pause to the
 * time scale and turns key presses into calls on hud::UIControl. The dressing step relies on the
 * controller's car list being filled, so it must not run before that check has passed.
 */
#include "app/WindowRace.h"
#include "app/RaceSetup.h"

#include <memory>

#include "app/Autopilot.h"
#include "app/DesktopCarController.h"
#include "app/EngineSound.h"
#include "app/RaceLayers.h"
#include "career/GameTexts.h"
#include "career/PlayerData.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "opponents/AICar.h"
#include "race/Countdown.h"
#include "race/GameController.h"
#include "race/RaceCurtain.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"

namespace app {
namespace {

// Local z -0.5 puts the text in front of the pause shade at -0.4, so the shade does not dim it.
engine::TextMesh* HudText(engine::GameObject& parent, const char* name, glm::vec2 at, float size,
                          std::string text) {
    auto* go = engine::GameObject::Create(name, &parent.transform());
    go->SetLayer(RaceLayers::kHud);
    go->transform().SetLocalPosition({at, -0.5f});
    auto* label = go->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    label->anchor = engine::TextAnchor::MiddleCenter;
    label->alignment = engine::TextAlignment::Center;
    label->SetText(std::move(text));
    return label;
}

// The pause panel: the race dimmed behind what the keys do.
void DressExitOverlay(engine::GameObject& overlay) {
    auto* shade = engine::GameObject::Create("Shade", &overlay.transform());
    shade->SetLayer(RaceLayers::kHud);
    // In front of the race's displays, so they dim too; behind the panel's own texts.
    shade->transform().SetLocalPosition({0.0f, 0.0f, -0.4f});
    auto material = std::make_shared<engine::Material>(nullptr, "PauseShade");
    material->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    material->SetRenderQueue(engine::Material::kTransparentQueue);
    shade->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(20.0f, 10.0f), material);
    HudText(overlay, "PausedText", {0.0f, 1.0f}, 1.0f,
            std::string(career::GameTexts::Get("已暂停")));
    HudText(overlay, "PausedKeys", {0.0f, -0.6f}, 0.4f,
            std::string(career::GameTexts::Get("Esc：继续　　回车：退出比赛")));
}

// Reuses an audio source the countdown already has, so a second one is not added. The clip order
// matters: the beep is entry 0, the go signal entry 1.
void DressCountdown(race::Countdown& countdown) {
    auto* source = countdown.gameObject().GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = countdown.gameObject().AddComponent<engine::AudioSource>();
    }
    countdown.soundClips = {engine::SoundBank::CountdownBeep(), engine::SoundBank::CountdownGo()};
    countdown.audioSource = source;
}

}  // namespace

// Meant to be called again and again: WindowRun::Frame does so after each engine frame, and an
// existing component is returned unchanged. The autopilot flag therefore counts only on the call
// that adds the component.
WindowRace* WindowRace::EnsureOn(race::GameController* control, bool autopilot) {
    if (control == nullptr) {
        return nullptr;
    }
    if (auto* existing = control->GetComponent<WindowRace>()) {
        return existing;
    }
    auto* race = control->gameObject().AddComponent<WindowRace>();
    race->autopilot = autopilot;
    return race;
}

void WindowRace::Update() {
    race::GameController* control = GetComponent<race::GameController>();
    if (control == nullptr) {
        return;
    }
    if (!started_) {
        if (!RaceSetup::CarsReady(*control)) {
            return;
        }
        // Must run once: a second pass would put another shade and another set of texts on the
        // pause panel.
        Dress(*control);
        started_ = true;
        // WindowRun subtracts this from the same real-time clock to decide when scripted keys and
        // the screenshot are due, so that count keeps going while the time scale is 0.
        startedAt_ = engine::Time::realtimeSinceStartup();
        // The player's tap on the curtain, when there is none; a training race has started on
        // its own.
        if (career::PlayerData::trainingRaces <= 0 && race::RaceCurtain::instance == nullptr) {
            control->StartCountdown();
        }
        return;
    }
    // Paused races are silent.
    engine::AudioListener::SetPause(engine::Time::timeScale() == 0.0f);
    hud::UIControl* ui = hud::UIControl::instance;
    if (ui == nullptr) {
        return;
    }
    // The pause panel is tested first, and the else keeps one press of Return from both leaving
    // the race and pressing the results' button.
    if (ui->exitOverlay != nullptr && ui->exitOverlay->activeSelf() &&
        engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        ui->ConfirmExitAction();
    } else if (ui->raceFinishedOverlay != nullptr && ui->raceFinishedOverlay->isShowing() &&
               engine::Input::GetButtonDown("Submit")) {
        // Return, space or the gamepad's A: the results' continue button.
        ui->BackToMenuAction();
    }
}

// The first car is the player's and is dereferenced without a test, so the list must hold a car
// there; the loop below tolerates empty entries in the rest.
void WindowRace::Dress(race::GameController& control) {
    vehicle::Car& player = *control.cars[0];
    if (autopilot) {
        Autopilot::TakeOver(player);
    } else {
        DesktopCarController::TakeOver(player);
    }
    for (const engine::Ref<vehicle::Car>& car : control.cars) {
        // Cars that already have an engine sound keep it, so none is heard twice.
        if (car != nullptr && car->GetComponent<EngineSound>() == nullptr) {
            EngineSound::AddTo(car->gameObject());
        }
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        if (camera->GetComponent<engine::AudioListener>() == nullptr) {
            camera->gameObject().AddComponent<engine::AudioListener>();
        }
    }
    if (hud::UIControl* ui = hud::UIControl::instance) {
        if (ui->countdown != nullptr) {
            DressCountdown(*ui->countdown);
        }
        if (ui->exitOverlay != nullptr) {
            DressExitOverlay(*ui->exitOverlay);
        }
    }
}

}  // namespace app
