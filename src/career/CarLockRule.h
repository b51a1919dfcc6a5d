#pragma once

#include "career/UnlockDecision.h"

namespace career {

// Whether a car is open, and buying it. Cars are bought with money only; a bought car's flag
// "S0<season>CAR_<car>_Lock" is non-zero. In the car pane the first car of a season is always
// open. The garage numbers its cars over all seasons (1..15, three per season) and shows each
// season's first car locked exactly while its season is (the season's flag is not 1); that
// car opens with its season and cannot be bought.
//
// The money comes from the caller, and what a purchase costs is returned for it to take.
class CarLockRule {
public:
    struct View {
        bool isLocked = true;
        // The car's season is not open: the item says so instead of showing the price.
        bool seasonLocked = false;
        // Garage only: a tap on the car reaches its unlock (locked, in an open season).
        bool tapEnabled = false;
    };

    // A car of the car pane: seasonNum 1..5, carNum 1..3; throws std::out_of_range otherwise.
    CarLockRule(int seasonNum, int carNum);
    // A garage car by its number over all seasons; a number outside 1..15 is season 1's first
    // car.
    static CarLockRule ForGarage(int garageCarNum);

    int seasonNum() const { return seasonNum_; }
    int carNum() const { return carNum_; }
    bool isGarage() const { return isGarage_; }
    int cupUnlockCount() const { return cupUnlockCount_; }
    int goldUnlockCount() const { return goldUnlockCount_; }
    bool isLocked() const { return isLocked_; }

    // The lock test when the car pane or the garage lays the car out.
    View Init();
    bool GetLockStatus() const;
    void SetLockStatus(int status) const;
    bool CanUnlock(int goldCount) const { return goldCount >= goldUnlockCount_; }
    // On a locked car: buys it when the money suffices (the flag is stored before the money
    // is to be taken), else refuses. An open car, and a garage car that opens with its
    // season, ignore it.
    UnlockDecision TryPerformUnlock(int goldCount);

private:
    CarLockRule(int seasonNum, int carNum, bool isGarage);
    bool SeasonLocked() const;

    int seasonNum_;
    int carNum_;
    bool isGarage_;
    int cupUnlockCount_;
    int goldUnlockCount_;
    bool isLocked_ = true;
};

}  // namespace career
