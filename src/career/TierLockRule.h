#pragma once

#include "career/UnlockDecision.h"

namespace career {

// Whether a tier (a group of stages) of a season is open. Tier 1 always is; tiers 2 to 4 open
// while the cup total reaches their price, and cannot be bought, so nothing about them is
// stored but their "new" sign, shown once the first time the tier is laid out open
// ("S0<season>TIER_<tier>_New"; that once its stages show the sign instead of their cups).
class TierLockRule {
public:
    struct View {
        bool isLocked = true;
        // The tier's new signs show and its stages' cups are hidden.
        bool showNewSign = false;
    };

    // seasonNum 1..5, tierNum 1..4; throws std::out_of_range otherwise.
    TierLockRule(int seasonNum, int tierNum);

    int seasonNum() const { return seasonNum_; }
    int tierNum() const { return tierNum_; }
    int cupUnlockCount() const { return cupUnlockCount_; }
    // Shown only.
    int goldUnlockCount() const { return goldUnlockCount_; }
    bool isLocked() const { return isLocked_; }

    // The lock test and the new sign, whenever the stage pane lays the season out.
    View Init(int cupCount);
    bool GetLockStatus(int cupCount) const { return tierNum_ != 1 && cupCount < cupUnlockCount_; }
    bool CanUnlock() const { return false; }
    // Never opens and never takes money: a locked tier only pulses its label.
    UnlockDecision TryPerformUnlock() const;

private:
    int seasonNum_;
    int tierNum_;
    int cupUnlockCount_;
    int goldUnlockCount_;
    bool isLocked_ = true;
};

}  // namespace career
