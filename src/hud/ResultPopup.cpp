/*
 * Shows an amount of money and holds the back button from Open until Close.
 */
#include "hud/ResultPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/MTouchSCamController.h"

namespace hud {

ResultPopup::ResultPopup() {
    RegisterAction("Close", [this] { Close(); });
}

// Covers a popup destroyed while open, which would otherwise stay registered for the back button.
void ResultPopup::OnDestroy() {
    EscapeButtonHandler::Deregister(this);
}

void ResultPopup::Open(int amount) {
    if (goldAmount != nullptr) {
        goldAmount->SetText(std::to_string(amount));
    }
    gameObject().SetActive(true);
    EscapeButtonHandler::Register(this);
}

void ResultPopup::Close() {
    gameObject().SetActive(false);
    // A scene may have no dispatcher; closing then still hides the popup.
    if (auto* dispatcher = engine::GameObject::FindObjectOfType<MTouchSCamController>(true)) {
        dispatcher->Toggle(true);
    }
    EscapeButtonHandler::Deregister(this);
}

}  // namespace hud
