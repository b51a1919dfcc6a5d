/*
 * Writes the cup and gold totals into two labels whenever the shared counts change. The
 * subscription carries this object as its owner, which is how OnDestroy finds it again.
 */
#include "hud/BarUpController.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "setup/Global.h"

namespace hud {

void BarUpController::Awake() {
    instance = this;
    setup::Global::CountsChanged.Add([this] { UpdateStats(); }, this);
}

void BarUpController::Start() {
    // The counts may have changed while no strip was alive.
    UpdateStats();
}

void BarUpController::OnDestroy() {
    // The handler captures this and must not outlive it.
    setup::Global::CountsChanged.RemoveOwner(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void BarUpController::UpdateStats() {
    if (cupCountLabel != nullptr) {
        cupCountLabel->SetText(std::to_string(setup::Global::cupCount));
    }
    if (goldCountLabel != nullptr) {
        goldCountLabel->SetText(std::to_string(setup::Global::goldCount));
    }
}

}  // namespace hud
