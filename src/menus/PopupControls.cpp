/*
 * Stores the steering choice, then reports to the menu controller. A choice must be saved before
 * Continue, so the controller finds the new setting when ControlsChosen runs.
 */
#include "menus/PopupControls.h"

#include "career/Options.h"
#include "menus/MenuController.h"

namespace menus {

PopupControls::PopupControls() {
    RegisterAction("SwipeAction", [this] { SwipeAction(); });
    RegisterAction("TiltAction", [this] { TiltAction(); });
    RegisterAction("Continue", [this] { Continue(); });
}

void PopupControls::SwipeAction() {
    career::Options::SetSteeringWithGyro(false);
    Continue();
}

void PopupControls::TiltAction() {
    career::Options::SetSteeringWithGyro(true);
    Continue();
}

void PopupControls::Continue() {
    if (MenuController::instance != nullptr) {
        MenuController::instance->ControlsChosen();
    }
}

void PopupControls::CancelAction() {
    if (MenuController::instance != nullptr) {
        // The popup does not hide itself here; with a controller present, what follows a cancel is
        // left to it.
        MenuController::instance->ControlsCancelled();
    } else {
        Hide();
    }
}

}  // namespace menus
