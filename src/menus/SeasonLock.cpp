/*
 * Builds a new rule for the season on each Init and switches the padlock and top-bar objects to
 * match its answer; a later purchase goes through that same rule.
 */
#include "menus/SeasonLock.h"

#include "engine/core/GameObject.h"
#include "setup/Global.h"

namespace menus {

void SeasonLock::Awake() {
    Init();
}

void SeasonLock::Init() {
    rule_.emplace(seasonNum);
    Shown(upBarCup.get(), false);
    WriteCounts(rule_->cupUnlockCount(), rule_->goldUnlockCount());
    const career::SeasonLockRule::View view = rule_->Init(setup::Global::cupCount);
    if (!view.isLocked) {
        Shown(seasonLock.get(), false);
        Shown(upBarLock.get(), false);
        ShowOpen();
    } else {
        Shown(seasonLock.get(), true);
        Shown(upBarLock.get(), true);
        ShowLocked();
    }
    if (!view.showNewSign) {
        Shown(upBarNewSign.get(), false);
    }
}

void SeasonLock::TryPerformUnlock() {
    // Without a rule Init has not run yet, and an open card has nothing to buy.
    if (!rule_ || !isLocked) {
        return;
    }
    Perform(rule_->TryPerformUnlock(setup::Global::goldCount), seasonLock.get(),
            upBarNewSign.get());
}

}  // namespace menus
