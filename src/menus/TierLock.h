#pragma once

#include <optional>
#include <vector>

#include "career/TierLockRule.h"
#include "menus/LockView.h"

namespace menus {

// The lock of a tier of the stage screen (career::TierLockRule): tiers 2 to 4 open by cups
// only. While locked every stage of the tier shows its lock instead of its cups, the tier its
// padlock and the top bar the stages' locks; the first time a tier shows open its stages show
// the new sign in place of their cups. Selecting a locked tier only pulses its label.
class TierLock : public LockView {
public:
    // Scene settings.
    int tierNum = 1;
    engine::Ref<engine::GameObject> lockObject;
    // Per stage of the tier.
    std::vector<engine::Ref<engine::GameObject>> upBarLocks;
    std::vector<engine::Ref<engine::GameObject>> stageBoxLock;
    std::vector<engine::Ref<engine::GameObject>> upBarNewSign;
    std::vector<engine::Ref<engine::GameObject>> stageBoxNewSign;
    std::vector<engine::Ref<engine::GameObject>> stageBoxCups;
    std::vector<engine::Ref<engine::GameObject>> upBarCups;

    TierLock() { selectLabelShowsState_ = false; }

    // The lock test for the season the season screen chose (1 without one).
    void Init();
    void TryPerformUnlock() override;
    int selectedSeasonNum() const { return selectedSeasonNum_; }

private:
    std::optional<career::TierLockRule> rule_;
    int selectedSeasonNum_ = 1;
};

}  // namespace menus
