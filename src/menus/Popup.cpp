/*
 * Shows and hides a popup through its object's active state and keeps its back-button registration
 * in step in OnEnable and OnDisable.
 */
#include "menus/Popup.h"

#include "engine/core/GameObject.h"
#include "foundation/EscapeButtonHandler.h"

namespace menus {

Popup::Popup() {
    RegisterAction("Hide", [this] { Hide(); });
    // The call is virtual, so a subclass's CancelAction runs without registering the action again.
    RegisterAction("CancelAction", [this] { CancelAction(); });
}

void Popup::OnEnable() {
    // Keeps Register and Deregister paired: a repeated enable adds no second entry.
    if (!registered_) {
        EscapeButtonHandler::Register(this);
        registered_ = true;
    }
}

void Popup::OnDisable() {
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
}

void Popup::Hide() {
    gameObject().SetActive(false);
}

void Popup::CancelAction() {
    Hide();
}

void Popup::EscapeButtonAction() {
    CancelAction();
}

bool Popup::IsActive() const {
    return gameObject().activeInHierarchy();
}

void Popup::Toggle(bool shown) {
    gameObject().SetActive(shown);
}

}  // namespace menus
