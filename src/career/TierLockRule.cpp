/*
 * Decides whether a tier is open by comparing the cup total with its price. The lock itself is
 * never stored, so each Init works it out afresh from the count passed in.
 */
#include "career/TierLockRule.h"

#include <stdexcept>
#include <string>

#include "career/LocksPriceConfig.h"
#include "career/NewSign.h"
#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

using engine::PlayerPrefs;

TierLockRule::TierLockRule(int seasonNum, int tierNum) : seasonNum_(seasonNum), tierNum_(tierNum) {
    // Rejecting bad numbers here keeps the 1-based season and tier within the 0-based price tables
    // below.
    if (seasonNum < 1 || seasonNum > LocksPriceConfig::seasonCount || tierNum < 1 ||
        tierNum > LocksPriceConfig::tiersPerSeason) {
        throw std::out_of_range("no tier " + std::to_string(tierNum) + " in season " +
                                std::to_string(seasonNum));
    }
    cupUnlockCount_ = LocksPriceConfig::stageUnlockCupPrice[seasonNum - 1][tierNum - 1];
    goldUnlockCount_ = LocksPriceConfig::stageUnlockGoldPrice[seasonNum - 1][tierNum - 1];
}

TierLockRule::View TierLockRule::Init(int cupCount) {
    isLocked_ = GetLockStatus(cupCount);
    // A locked tier skips ShowOnce, so its one showing is kept for the first open layout.
    return {isLocked_, !isLocked_ && NewSign::ShowOnce(PrefsKeys::TierNew(seasonNum_, tierNum_))};
}

UnlockDecision TierLockRule::TryPerformUnlock() const {
    return {UnlockOutcome::NotForSale, 0};
}

}  // namespace career
