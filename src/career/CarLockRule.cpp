/*
 * Decides whether one car is locked and carries out its purchase, with the flags kept in
 * PlayerPrefs. Init has to run before TryPerformUnlock: isLocked_ starts as true, and only Init
 * replaces it with the stored state.
 */
#include "career/CarLockRule.h"

#include <stdexcept>
#include <string>

#include "career/LocksPriceConfig.h"
#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

using engine::PlayerPrefs;

CarLockRule::CarLockRule(int seasonNum, int carNum) : CarLockRule(seasonNum, carNum, false) {}

CarLockRule::CarLockRule(int seasonNum, int carNum, bool isGarage)
    : seasonNum_(seasonNum), carNum_(carNum), isGarage_(isGarage) {
    // Checked before the price tables are read: car 3 of season 2 is entry [1][2].
    if (seasonNum < 1 || seasonNum > LocksPriceConfig::seasonCount || carNum < 1 ||
        carNum > LocksPriceConfig::carsPerSeason) {
        throw std::out_of_range("no car " + std::to_string(carNum) + " in season " +
                                std::to_string(seasonNum));
    }
    cupUnlockCount_ = LocksPriceConfig::carUnlockCupPrice[seasonNum - 1][carNum - 1];
    goldUnlockCount_ = LocksPriceConfig::carUnlockGoldPrice[seasonNum - 1][carNum - 1];
}

// Counting from 0 before dividing keeps a season's last car in its season. Number 7 gives 6 / 3 +
// 1 = season 3 and 6 % 3 + 1 = car 1.
CarLockRule CarLockRule::ForGarage(int garageCarNum) {
    constexpr int kCars = LocksPriceConfig::seasonCount * LocksPriceConfig::carsPerSeason;
    if (garageCarNum < 1 || garageCarNum > kCars) {
        return CarLockRule(1, 1, true);
    }
    return CarLockRule((garageCarNum - 1) / LocksPriceConfig::carsPerSeason + 1,
                       (garageCarNum - 1) % LocksPriceConfig::carsPerSeason + 1, true);
}

CarLockRule::View CarLockRule::Init() {
    isLocked_ = GetLockStatus();
    const bool seasonLocked = SeasonLocked();
    return {isLocked_, seasonLocked, isGarage_ && isLocked_ && !seasonLocked};
}

bool CarLockRule::GetLockStatus() const {
    if (carNum_ == 1) {
        return isGarage_ && SeasonLocked();
    }
    // A flag never stored reads as 0, so the car starts locked.
    return PlayerPrefs::GetInt(PrefsKeys::CarLock(seasonNum_, carNum_), 0) == 0;
}

void CarLockRule::SetLockStatus(int status) const {
    PlayerPrefs::SetInt(PrefsKeys::CarLock(seasonNum_, carNum_), status);
}

// Having exactly the price is enough. After a purchase isLocked_ is false, so a repeated call
// charges nothing.
UnlockDecision CarLockRule::TryPerformUnlock(int goldCount) {
    if ((isGarage_ && carNum_ == 1) || !isLocked_) {
        return {};
    }
    if (!CanUnlock(goldCount)) {
        return {UnlockOutcome::NotEnoughMoney, 0};
    }
    SetLockStatus(1);
    isLocked_ = false;
    return {UnlockOutcome::Unlocked, goldUnlockCount_};
}

// Only the value 1 opens a season, while any non-zero value opens a car.
bool CarLockRule::SeasonLocked() const {
    return PlayerPrefs::GetInt(PrefsKeys::SeasonLock(seasonNum_), 0) != 1;
}

}  // namespace career
