/*
 * Runs a pane that shows one car at a time and turns the choice into race data. Toggle opens it on
 * the last played car; the arrows go through SelectCar, which swaps the visible model, fills name
 * and stats and then calls SetSkin for the remembered paint. A paint button enters through
 * ChangeSkinAction, which also stores the choice. currentCarNum_ and currentSkinNum_ carry the
 * state between these calls, and SelectAction reads both to write the race.
 */
#include "menus/CarSelectPane.h"

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "foundation/EscapeButtonHandler.h"
#include "menus/CarPictureStudio.h"
#include "menus/CarRoster.h"
#include "menus/CarStatsDisplay.h"
#include "menus/MenuController.h"
#include "setup/CarInfo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/CarDetails.h"

namespace menus {

namespace {

constexpr int kOpponents = 3;

}  // namespace

CarSelectPane::CarSelectPane() {
    RegisterAction("CarLeftAction", [this] { CarLeftAction(); });
    RegisterAction("CarRightAction", [this] { CarRightAction(); });
    RegisterAction("SelectAction", [this] { SelectAction(); });
    RegisterAction("BackAction", [this] { BackAction(); });
}

// registered_ pairs each Register with one Deregister: opening an open pane selects the last
// played car again but does not register twice.
void CarSelectPane::Toggle(bool enable) {
    Pane::Toggle(enable);
    if (enable) {
        if (!registered_) {
            EscapeButtonHandler::Register(this);
            registered_ = true;
        }
        SelectCar(career::PlayerData::lastPlayedCarNum);
    } else if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
}

// Covers a pane switched off without Toggle(false); whichever of the two comes first deregisters,
// and the other finds registered_ false.
void CarSelectPane::OnDisable() {
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
}

// A number outside the list falls back to car 0, so a remembered 7 with five cars shows the first;
// with no cars nothing changes.
void CarSelectPane::SelectCar(int n) {
    if (n < 0 || n >= carCount()) {
        n = 0;
    }
    if (carCount() == 0) {
        return;
    }
    // The old model is hidden before the new one is shown, so selecting the current car again
    // leaves it visible. At first currentCarNum_ is -1 and there is nothing to hide.
    if (currentCarNum_ >= 0 && currentCarNum_ < carCount() && carDetails[currentCarNum_] &&
        carDetails[currentCarNum_]->model != nullptr) {
        carDetails[currentCarNum_]->model->SetActive(false);
    }
    vehicle::CarDetails* details = carDetails[static_cast<size_t>(n)].get();
    if (details != nullptr) {
        if (details->model != nullptr) {
            details->model->SetActive(true);
        }
        if (carNameDisplay) {
            carNameDisplay->SetText(CarRoster::DisplayName(details->carName));
        }
        if (carStatsDisplay) {
            carStatsDisplay->SetStats(details->speedStat, details->accelStat,
                                      details->handlingStat);
        }
    }
    // Set before SetSkin, which paints the car currentCarNum_ names. Cars past the last paint slot
    // read that last slot.
    currentCarNum_ = n;
    SetSkin(career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(
        std::min(n, career::PlayerData::carSkinSlots - 1))]);
    if (selectButton) {
        selectButton->SetActive(true);
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i]) {
            dots[i]->SetSharedMaterial(static_cast<int>(i) == n ? dotGreen : dotGray);
        }
    }
}

void CarSelectPane::SetSkin(int s) {
    if (currentCarNum_ < 0 || currentCarNum_ >= carCount()) {
        return;
    }
    vehicle::CarDetails* details = carDetails[static_cast<size_t>(currentCarNum_)].get();
    // Wraps the number into 0..3, so 5 becomes 1; the picture, the buttons and currentSkinNum_ all
    // use the wrapped value.
    const size_t skin = static_cast<size_t>(s) % 4;
    // The car's picture in that paint, taken when first shown.
    if (details != nullptr && details->mat && currentCarNum_ < static_cast<int>(carModels.size())) {
        details->mat->SetMainTexture(CarPictureStudio::Picture(
            carModels[static_cast<size_t>(currentCarNum_)], static_cast<int>(skin)));
    }
    // The old button is reset before the new one is marked, so choosing the same paint twice
    // leaves its button marked.
    if (currentSkinButtonRenderer_) {
        currentSkinButtonRenderer_->SetSharedMaterial(skinButtonUnselectedMat);
    }
    if (skin < skinButtonRenderers.size() && skinButtonRenderers[skin]) {
        skinButtonRenderers[skin]->SetSharedMaterial(skinButtonSelectedMat);
        currentSkinButtonRenderer_ = skinButtonRenderers[skin];
    }
    currentSkinNum_ = static_cast<int>(skin);
}

// Stores currentSkinNum_ rather than s, so the remembered paint is the wrapped one. It changes
// PlayerData in memory only; SelectAction and BackAction call Save.
void CarSelectPane::ChangeSkinAction(int s) {
    SetSkin(s);
    if (currentCarNum_ >= 0 && currentCarNum_ < career::PlayerData::carSkinSlots) {
        career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(currentCarNum_)] =
            currentSkinNum_;
    }
}

void CarSelectPane::CarLeftAction() {
    if (carCount() > 0) {
        // Adding the count keeps the remainder from going negative: from car 0 of five, (0 - 1 +
        // 5) % 5 = 4. The check above also avoids a remainder by zero.
        SelectCar((currentCarNum_ - 1 + carCount()) % carCount());
    }
}

void CarSelectPane::CarRightAction() {
    if (carCount() > 0) {
        SelectCar((currentCarNum_ + 1) % carCount());
    }
}

// Checks against carModels, not carDetails, because the model is read from that list. The race
// data and the last played car are written before the menu moves on.
void CarSelectPane::SelectAction() {
    if (currentCarNum_ < 0 || currentCarNum_ >= static_cast<int>(carModels.size())) {
        return;
    }
    const setup::CarModel model = carModels[static_cast<size_t>(currentCarNum_)];
    setup::Global::playerCarModel = model;
    setup::Global::raceData = setup::RaceData(setup::CarInfo(model, currentSkinNum_), kOpponents);
    career::PlayerData::lastPlayedCarNum = currentCarNum_;
    career::PlayerData::Save();
    if (MenuController::instance != nullptr) {
        MenuController::instance->ContinueFromCarSelect();
    }
}

void CarSelectPane::BackAction() {
    // Back to the older title.
    if (MenuController* menu = MenuController::instance) {
        menu->SwitchToPane(menu->mainPane.get());
    }
    career::PlayerData::Save();
}

void CarSelectPane::EscapeButtonAction() {
    BackAction();
}

}  // namespace menus
