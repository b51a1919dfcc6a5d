/*
 * Works out whether a tier is locked from the season's rule and the cup count, then switches the
 * tier's signs to match. Init builds the rule and has to run before TryPerformUnlock can do
 * anything. The signs are set in two passes, first locked or open, then new or not, and the second
 * pass overrides part of the first.
 */
#include "menus/TierLock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "menus/SeasonSelectPane.h"
#include "setup/Global.h"

namespace menus {

namespace {

template <class List>
void ShowEach(const List& list, bool shown) {
    for (const auto& object : list) {
        if (object) {
            object->SetActive(shown);
        }
    }
}

}  // namespace

void TierLock::Init() {
    const int chosen =
        SeasonSelectPane::instance != nullptr ? SeasonSelectPane::instance->selectedSeasonNum : 1;
    // A season outside 1 to 5 is treated as season 1.
    selectedSeasonNum_ = chosen >= 1 && chosen <= 5 ? chosen : 1;
    rule_.emplace(selectedSeasonNum_, tierNum);
    WriteCounts(rule_->cupUnlockCount(), rule_->goldUnlockCount());
    const career::TierLockRule::View view = rule_->Init(setup::Global::cupCount);
    if (view.isLocked) {
        ShowEach(upBarLocks, true);
        ShowLocked();
        ShowEach(stageBoxCups, false);
        ShowEach(stageBoxLock, true);
        ShowEach(stageBoxNewSign, false);
        ShowEach(upBarNewSign, false);
        ShowEach(upBarCups, false);
        Shown(lockObject.get(), true);
    } else {
        Shown(lockObject.get(), false);
        ShowEach(stageBoxCups, true);
        ShowEach(upBarCups, true);
        ShowEach(upBarLocks, false);
        ShowEach(stageBoxLock, false);
        ShowOpen();
    }
    // This has to follow the branch above, which shows the cups of an open tier; a new tier hides
    // the stage box cups again, while the top bar keeps its own.
    if (!view.showNewSign) {
        ShowEach(upBarNewSign, false);
        ShowEach(stageBoxNewSign, false);
    } else {
        ShowEach(upBarNewSign, true);
        ShowEach(stageBoxNewSign, true);
        ShowEach(stageBoxCups, false);
    }
}

void TierLock::TryPerformUnlock() {
    if (rule_) {
        Perform(rule_->TryPerformUnlock(), nullptr, nullptr);
    }
}

}  // namespace menus
