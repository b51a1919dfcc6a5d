#pragma once

#include <optional>

#include "career/SeasonLockRule.h"
#include "menus/LockView.h"

namespace menus {

class PaneSwipeNew;

// The lock of a season card (career::SeasonLockRule): seasons 2 to 5 open by cups or by money.
// Laid out when the card is created: the prices on their labels, the padlock and the top-bar
// lock while locked (the card greyed), the top-bar new sign the first time the season shows
// open. A purchase plays the unlock and brings the new sign in.
class SeasonLock : public LockView {
public:
    // Scene settings.
    int seasonNum = 1;
    engine::Ref<engine::GameObject> seasonLock;
    engine::Ref<engine::GameObject> upBarCup;
    engine::Ref<engine::GameObject> upBarNewSign;
    engine::Ref<PaneSwipeNew> swipeControl;

    // Laid out as soon as the card exists, before any screen starts and asks the lock.
    void Awake() override;
    // The lock test and what the card shows.
    void Init();
    void TryPerformUnlock() override;

private:
    std::optional<career::SeasonLockRule> rule_;
};

}  // namespace menus
