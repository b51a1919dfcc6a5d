/*
 * Shows whether a car is locked and handles the request to unlock it. Init builds the rule, from
 * the car alone in the garage and from season and car elsewhere, then sets the labels, the tap
 * collider and the lock signs from the rule's view. TryPerformUnlock decides through that same
 * rule, so it does nothing until Init has run.
 */
#include "menus/CarLock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "menus/SeasonSelectPane.h"
#include "setup/Global.h"

namespace menus {

void CarLock::Init() {
    if (priceLabel) {
        priceLabel->SetText(std::to_string(priceValue));
    }
    if (isGarage) {
        rule_.emplace(career::CarLockRule::ForGarage(carNum));
    } else {
        const int chosen = SeasonSelectPane::instance != nullptr
                               ? SeasonSelectPane::instance->selectedSeasonNum
                               : 1;
        // Numbers out of range fall back to 1 separately: season 7 with car 2 becomes season 1,
        // car 2.
        rule_.emplace(chosen >= 1 && chosen <= 5 ? chosen : 1,
                      carNum >= 1 && carNum <= 3 ? carNum : 1);
    }
    WriteCounts(rule_->cupUnlockCount(), rule_->goldUnlockCount());
    if (goldUnlockLabel) {
        goldUnlockLabel->SetText(std::to_string(rule_->goldUnlockCount()));
    }
    const career::CarLockRule::View view = rule_->Init();
    if (engine::Collider* collider = tapCollider.get()) {
        collider->SetEnabled(view.tapEnabled);
    }
    // The season lock takes precedence: the gold parts show only when the season is open and the
    // car itself is still locked.
    if (seasonLockLabel) {
        seasonLockLabel->SetActive(view.seasonLocked);
        Shown(goldSprite.get(), !view.seasonLocked && view.isLocked);
        Shown(needLabel.get(), !view.seasonLocked && view.isLocked);
        if (goldUnlockLabel) {
            goldUnlockLabel->gameObject().SetActive(!view.seasonLocked && view.isLocked);
        }
    }
    Shown(upBarCup.get(), false);
    if (!view.isLocked) {
        Shown(carLock.get(), false);
        Shown(upBarLock.get(), false);
        Shown(upBarNewSign.get(), false);
        ShowOpen();
    } else {
        Shown(carLock.get(), true);
        Shown(upBarLock.get(), true);
        ShowLocked();
    }
}

void CarLock::TryPerformUnlock() {
    if (!rule_) {
        return;
    }
    const career::UnlockDecision decision = rule_->TryPerformUnlock(setup::Global::goldCount);
    Perform(decision, carLock.get(), nullptr);
    if (decision.outcome == career::UnlockOutcome::NotEnoughMoney) {
        Shown(noCashPopup.get(), true);
    }
}

}  // namespace menus
