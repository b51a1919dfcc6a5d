#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"
#include "menus/MenuController.h"

namespace engine {
class GameObject;
}

namespace menus {

// What the garage and the options share: an overlay opened from the top bar of a career
// screen. Opening it slides the covered screen away and remembers it with its back action;
// 0.5 s later the overlay's boxes slide in from x = 1000 to their place (ease-out, 0.5 s), the
// touch lock held meanwhile. Back slides the boxes out to x = 1000 (ease-in), the overlay goes
// 0.5 s later, the covered screen comes back after 0.35 s and its back action is armed again.
class OverlayPane : public engine::Component {
public:
    enum class PreviousActiveScreen { SeasonSelect = 0, StageSelect = 1, CarSelect = 2, Other = 4 };

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kParkX = 1000.0f;
    static constexpr float kReturnDelay = 0.35f;

    // Scene settings.
    engine::Ref<engine::GameObject> seasonSelect;
    engine::Ref<engine::GameObject> stageSelect;
    engine::Ref<engine::GameObject> carSelect;
    engine::Ref<engine::GameObject> boxes;

    OverlayPane();
    void Awake() override;

    virtual void Back();
    PreviousActiveScreen prevScr() const { return prevScr_; }
    // The overlay goes at once, without a slide and without bringing a screen back.
    void CloseAtOnce();

protected:
    // Slides the first active career screen away (or the other overlay, through coverOther)
    // and remembers it; false when nothing was covered.
    void Open(engine::GameObject* otherOverlay, void (*coverOther)());
    void SlideBoxesOut(float x);

private:
    void SlideIn();
    void UnlockOnly();
    void Deactivate();
    void ReturnToCovered();

    glm::vec3 boxesInitPos_{0.0f};
    PreviousActiveScreen prevScr_ = PreviousActiveScreen::SeasonSelect;
    MenuController::BackHandler nextBackAction_ = MenuController::BackHandler::SeasonSelect;
    SubscriptionId backSubscription_ = kNoSubscription;
};

}  // namespace menus
