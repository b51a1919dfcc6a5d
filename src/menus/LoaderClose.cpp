/*
 * Turns a press of the submit button, polled each frame, and a touch into one request, the
 * loader's fade-out, skipped while no loader exists.
 */
#include "menus/LoaderClose.h"

#include "engine/input/Input.h"
#include "menus/Loader.h"

namespace menus {

void LoaderClose::Update() {
    if (Loader::instance != nullptr && Loader::instance->WaitsForTap() &&
        engine::Input::GetButtonDown("Submit")) {
        OnTouchDown();
    }
}

void LoaderClose::OnTouchDown() {
    if (Loader::instance != nullptr) {
        Loader::instance->FadeOut();
    }
}

}  // namespace menus
