#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"
#include "foundation/Touchable.h"

namespace menus {

class ItemShine;
class PaneSwipeNew;

// The touch handler of a selectable item of the season, stage and car screens and of the
// garage. Presses and drags go on to the item's strip; a release less than 0.25 s after the
// press is a tap, which selects (Select). A tap on a strip still coasting only snaps it. A
// locked item's tap tries to unlock it instead; an open item is selected once its tap pulse
// has ended (the pulse's after-shine event, subscribed once), or at once on the season screen
// when asked to be instant.
class SelectMode : public Touchable {
public:
    enum class CurrScreen { SeasonSelect = 0, StageSelect = 1, CarSelect = 2, Garage = 4 };
    static constexpr float kTapSeconds = 0.25f;

    // Scene settings.
    engine::Ref<PaneSwipeNew> control;
    // Season number (1-based) on the season screen, car index (0-based) on the car screen.
    int panelNum = 0;
    std::vector<engine::Ref<ItemShine>> itemShine;
    bool selected = false;
    CurrScreen currScreen = CurrScreen::SeasonSelect;

    void Awake() override;

    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;

    void Select(bool instant);
    // The three confirmed selections.
    void SeasonSelect();
    void StageSelect();
    void CarSelect();
    // Drops the one-shot selections from every shine's after-shine event.
    void StopEvents();
    // The car item may start a race again (its race was called off).
    void ResetOnce() { once_ = false; }

private:
    void Confirm();
    ItemShine* FirstShine() const;

    double time_ = 0.0;
    bool once_ = false;
    std::vector<std::pair<engine::Ref<ItemShine>, SubscriptionId>> subscriptions_;
};

}  // namespace menus
