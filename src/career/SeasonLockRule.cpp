/*
 * Decides whether a season is open from the cup total, a stored flag or a purchase. Init refreshes
 * the cached isLocked_, which TryPerformUnlock relies on, so Init comes first.
 */
#include "career/SeasonLockRule.h"

#include <stdexcept>
#include <string>

#include "career/LocksPriceConfig.h"
#include "career/NewSign.h"
#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

using engine::PlayerPrefs;

SeasonLockRule::SeasonLockRule(int seasonNum) : seasonNum_(seasonNum) {
    if (seasonNum < 1 || seasonNum > LocksPriceConfig::seasonCount) {
        throw std::out_of_range("no season " + std::to_string(seasonNum));
    }
    cupUnlockCount_ = LocksPriceConfig::seasonUnlockCupPrice[seasonNum - 1];
    goldUnlockCount_ = LocksPriceConfig::seasonUnlockGoldPrice[seasonNum - 1];
}

SeasonLockRule::View SeasonLockRule::Init(int cupCount) {
    isLocked_ = GetLockStatus(cupCount);
    // The && keeps a locked season from touching its "new" key, so the sign is still unspent when
    // the season opens.
    return {isLocked_, !isLocked_ && NewSign::ShowOnce(PrefsKeys::SeasonNew(seasonNum_))};
}

// Although const, this writes the flag whenever the cups suffice; it leaves isLocked_ alone, which
// only Init and a purchase change.
bool SeasonLockRule::GetLockStatus(int cupCount) const {
    if (cupCount >= cupUnlockCount_) {
        SetLockStatus(1);
        return false;
    }
    return PlayerPrefs::GetInt(PrefsKeys::SeasonLock(seasonNum_), 0) == 0;
}

void SeasonLockRule::SetLockStatus(int status) const {
    PlayerPrefs::SetInt(PrefsKeys::SeasonLock(seasonNum_), status);
}

UnlockDecision SeasonLockRule::TryPerformUnlock(int goldCount) {
    if (!isLocked_) {
        return {};
    }
    if (!CanUnlock(goldCount)) {
        return {UnlockOutcome::NotEnoughMoney, 0};
    }
    SetLockStatus(1);
    isLocked_ = false;
    return {UnlockOutcome::Unlocked, goldUnlockCount_};
}

}  // namespace career
