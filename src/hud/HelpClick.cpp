/*
 * Turns a press into HelpController::CloseHelp. The Submit button goes through OnTouchDown with a
 * dummy position, so a single grace check, timed from OnEnable, covers both kinds of input.
 */
#include "hud/HelpClick.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "hud/HelpController.h"

namespace hud {

void HelpClick::OnEnable() {
    shownAt_ = engine::Time::realtimeSinceStartup();
}

void HelpClick::Update() {
    if (engine::Input::GetButtonDown(kSubmitButton)) {
        OnTouchDown(glm::vec2(0.0f));
    }
}

void HelpClick::OnTouchDown(glm::vec2 /*position*/) {
    if (engine::Time::realtimeSinceStartup() - shownAt_ < kGraceSeconds) {
        return;
    }
    if (helpController != nullptr) {
        helpController->CloseHelp();
    }
}

}  // namespace hud
