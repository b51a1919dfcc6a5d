/*
 * Start sets the faces by platform. While they are hidden, Update polls for a touch, and
 * Reveal(true) ends the polling by disabling the component.
 */
#include "hud/TouchControlsReveal.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace hud {

void TouchControlsReveal::Start() {
    // Any platform other than Linux counts as a phone.
    const bool phone = engine::Application::platform() != engine::RuntimePlatform::Linux;
    Reveal(phone);
}

void TouchControlsReveal::Update() {
    if (!revealed_ && engine::Input::touchCount() > 0) {
        Reveal(true);
    }
}

void TouchControlsReveal::Reveal(bool shown) {
    for (const engine::Ref<engine::GameObject>& face : faces) {
        if (face != nullptr) {
            face->SetActive(shown);
        }
    }
    revealed_ = shown;
    if (shown) {
        SetEnabled(false);
    }
}

}  // namespace hud
