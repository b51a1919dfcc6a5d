#pragma once

#include "career/UnlockDecision.h"

namespace career {

// Whether a season is open, and buying it. A season opens for good when the cup total reaches
// its cup price (its flag "S0<season>_Lock" is then stored, so it stays open should the total
// ever drop) or when the player pays its money price; season 1 costs nothing and opens the
// first time its card is laid out. Its "new" sign shows once, the first time it is laid out
// open ("S0<season>_New").
//
// The counts come from the caller (the cup total and the money live one floor up), and the
// money a purchase costs is returned for the caller to take.
class SeasonLockRule {
public:
    // What the season card shows.
    struct View {
        bool isLocked = true;
        bool showNewSign = false;
    };

    // seasonNum 1..5; throws std::out_of_range otherwise.
    explicit SeasonLockRule(int seasonNum);

    int seasonNum() const { return seasonNum_; }
    int cupUnlockCount() const { return cupUnlockCount_; }
    int goldUnlockCount() const { return goldUnlockCount_; }
    bool isLocked() const { return isLocked_; }

    // The lock test and the new sign, when the card is built.
    View Init(int cupCount);
    // True while locked; stores the open flag when the cups reach the price.
    bool GetLockStatus(int cupCount) const;
    void SetLockStatus(int status) const;
    bool CanUnlock(int goldCount) const { return goldCount >= goldUnlockCount_; }
    // On a locked season: buys it when the money suffices (the flag is stored before the
    // money is to be taken), else refuses. An open season ignores it.
    UnlockDecision TryPerformUnlock(int goldCount);

private:
    int seasonNum_;
    int cupUnlockCount_;
    int goldUnlockCount_;
    bool isLocked_ = true;
};

}  // namespace career
