/*
 * Stores the steering choice and redraws the chooser from the stored value. Both choice actions
 * write the option first and then call Refresh, which reads it back, so the display follows the
 * setting and not the button pressed. Enabling the component runs the same Refresh.
 */
#include "menus/OptionsControlsSwitcher.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "menus/MenuMotion.h"

namespace menus {

namespace {

void SetAmp(engine::RendererComponent* renderer, float amp) {
    if (renderer != nullptr) {
        renderer->material()->SetFloat("_Amp", amp);
    }
}

}  // namespace

OptionsControlsSwitcher::OptionsControlsSwitcher() {
    RegisterAction("SwipeChosenAction", [this] { SwipeChosenAction(); });
    RegisterAction("TiltChosenAction", [this] { TiltChosenAction(); });
}

void OptionsControlsSwitcher::OnEnable() {
    Refresh();
}

void OptionsControlsSwitcher::SwipeChosenAction() {
    career::Options::SetSteeringWithGyro(false);
    Refresh();
}

void OptionsControlsSwitcher::TiltChosenAction() {
    career::Options::SetSteeringWithGyro(true);
    Refresh();
}

void OptionsControlsSwitcher::Refresh() {
    const bool tilt = career::Options::SteeringWithGyro();
    // A prompt is shown for the method not in use, hence the negation. Swiping has a left and a
    // right part, which always change together.
    MenuMotion::Show(tiltSelect.get(), !tilt);
    MenuMotion::Show(swipeRightSelect.get(), tilt);
    MenuMotion::Show(swipeLeftSelect.get(), tilt);
    SetAmp(tiltRenderer.get(), tilt ? 2.0f : 1.0f);
    SetAmp(swipeRightRenderer.get(), tilt ? 1.0f : 2.0f);
    SetAmp(swipeLeftRenderer.get(), tilt ? 1.0f : 2.0f);
}

}  // namespace menus
