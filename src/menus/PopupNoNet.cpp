/*
 * Closes the warning first, then tells the menu controller to race or to call the race off;
 * without a controller it just closes.
 */
#include "menus/PopupNoNet.h"

#include "menus/MenuController.h"

namespace menus {

PopupNoNet::PopupNoNet() {
    RegisterAction("ContinueAction", [this] { ContinueAction(); });
}

void PopupNoNet::CancelAction() {
    Hide();
    if (MenuController::instance != nullptr) {
        MenuController::instance->CancelRaceStart();
    }
}

void PopupNoNet::ContinueAction() {
    // Static, so the answer outlasts this popup's object.
    hasBeenIgnored = true;
    Hide();
    if (MenuController::instance != nullptr) {
        MenuController::instance->RaceWithoutNetwork();
    }
}

void PopupNoNet::EscapeButtonAction() {
    ContinueAction();
}

}  // namespace menus
