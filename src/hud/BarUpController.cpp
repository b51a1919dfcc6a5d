#include "hud/BarUpController.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "race/Global.h"

namespace hud {

void BarUpController::Awake() {
    instance = this;
}

void BarUpController::Start() {
    // The counts may have changed while no strip was alive.
    UpdateStats();
}

void BarUpController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BarUpController::UpdateStats() {
    if (cupCountLabel != nullptr) {
        cupCountLabel->SetText(std::to_string(race::Global::cupCount));
    }
    if (goldCountLabel != nullptr) {
        goldCountLabel->SetText(std::to_string(race::Global::goldCount));
    }
}

}  // namespace hud
