/*
 * Turns a press of the named input button into a touch at the origin.
 */
#include "hud/HudButton.h"

#include "engine/input/Input.h"
#include "foundation/EscapeButtonHandler.h"

namespace hud {

void HudButton::Update() {
    if (!inputButton.empty() && EscapeButtonHandler::canShowPause &&
        engine::Input::GetButtonDown(inputButton)) {
        OnTouchDown(glm::vec2(0.0f));
    }
}

}  // namespace hud
