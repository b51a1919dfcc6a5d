/*
 * Slides a pane over whichever menu screen is shown and brings that screen back when the pane
 * closes. Open locks touches, sends the covered screen away, remembers it and schedules SlideIn,
 * which activates the pane and schedules the unlock. Back reverses this: the boxes slide out,
 * Deactivate follows, and ReturnToCovered recalls the remembered screen. The steps are chained by
 * scheduled delays, so their durations must stay in step with the tweens.
 */
#include "menus/OverlayPane.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/TouchLock.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/MenuMotion.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageSelectPane.h"

namespace menus {

namespace {

bool ShownScreen(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

OverlayPane::OverlayPane() {
    RegisterAction("Back", [this] { Back(); });
    RegisterAction("SlideIn", [this] { SlideIn(); });
    RegisterAction("UnlockOnly", [this] { UnlockOnly(); });
    RegisterAction("Deactivate", [this] { Deactivate(); });
    RegisterAction("ReturnToCovered", [this] { ReturnToCovered(); });
}

void OverlayPane::Awake() {
    if (boxes) {
        // The resting place is recorded here, before a slide moves the boxes; SlideIn always
        // returns to it.
        boxesInitPos_ = boxes->transform().localPosition();
    }
}

void OverlayPane::Open(engine::GameObject* otherOverlay, void (*coverOther)()) {
    MenuMotion::LockTouches(true);
    MenuController* menu = MenuController::instance;
    if (menu != nullptr) {
        menu->StopBackEvents();
        // Dropping the earlier subscription first keeps a second Open from leaving two, which
        // would run Back twice for one event.
        MenuController::backEvent.Remove(backSubscription_);
        backSubscription_ = MenuController::backEvent.Add([this] { Back(); }, this);
    }
    using Handler = MenuController::BackHandler;
    // Only the first match is covered, and each branch sets the screen to return to and its back
    // handler as a pair. If none matches, both keep their former values.
    if (ShownScreen(seasonSelect) && SeasonSelectPane::instance != nullptr) {
        SeasonSelectPane::instance->SlideOut(false, false);
        prevScr_ = PreviousActiveScreen::SeasonSelect;
        nextBackAction_ = Handler::SeasonSelect;
    } else if (ShownScreen(stageSelect) && StageSelectPane::instance != nullptr) {
        StageSelectPane::instance->SlideOut(false);
        prevScr_ = PreviousActiveScreen::StageSelect;
        nextBackAction_ = Handler::StageSelect;
    } else if (ShownScreen(carSelect) && CarSelectPaneNew::instance != nullptr) {
        CarSelectPaneNew::instance->SlideOutPanes();
        prevScr_ = PreviousActiveScreen::CarSelect;
        nextBackAction_ = Handler::CarSelect;
    } else if (otherOverlay != nullptr && otherOverlay->activeSelf()) {
        // The other overlay's own covered screen is not brought back.
        coverOther();
        prevScr_ = PreviousActiveScreen::SeasonSelect;
        nextBackAction_ = Handler::SeasonSelect;
    }
    // Waits one slide length, so the covered screen has time to leave before the boxes enter.
    ComponentScheduler::Schedule(*this, CS_TASK(OverlayPane::SlideIn), kSlideSeconds);
}

void OverlayPane::SlideIn() {
    gameObject().SetActive(true);
    if (engine::GameObject* content = boxes.get()) {
        // Starts from the resting position with only x changed, so wherever the last slide left
        // the boxes, they enter at the right height and depth.
        glm::vec3 at = boxesInitPos_;
        at.x = kParkX;
        content->transform().SetLocalPosition(at);
        engine::Tween::MoveTo(*content, boxesInitPos_, kSlideSeconds,
                              {.ease = engine::EaseType::OutCubic});
    }
    // Same length as the tween above, so touches come back as the boxes arrive.
    ComponentScheduler::Schedule(*this, CS_TASK(OverlayPane::UnlockOnly), kSlideSeconds);
}

void OverlayPane::UnlockOnly() {
    MenuMotion::LockTouches(false);
}

void OverlayPane::SlideBoxesOut(float x) {
    if (engine::GameObject* content = boxes.get()) {
        glm::vec3 to = content->transform().localPosition();
        to.x = x;
        engine::Tween::MoveTo(*content, to, kSlideSeconds, {.ease = engine::EaseType::InCubic});
    }
    // The object stays active until the slide is over; deactivating it now would hide the boxes
    // mid-way.
    ComponentScheduler::Schedule(*this, CS_TASK(OverlayPane::Deactivate), kSlideSeconds);
}

void OverlayPane::Deactivate() {
    gameObject().SetActive(false);
}

void OverlayPane::Back() {
    MenuController::backEvent.Remove(backSubscription_);
    backSubscription_ = kNoSubscription;
    SlideBoxesOut(kParkX);
    // The season screen is activated right away, ahead of the delayed call that slides it back.
    if (prevScr_ == PreviousActiveScreen::SeasonSelect && seasonSelect) {
        seasonSelect->SetActive(true);
    }
    ComponentScheduler::Schedule(*this, CS_TASK(OverlayPane::ReturnToCovered), kReturnDelay);
    if (MenuController* menu = MenuController::instance) {
        // The pane's own handler is gone by now, so the next back event goes to the screen being
        // uncovered.
        menu->StopBackEvents();
        menu->AddBackHandler(nextBackAction_);
    }
}

void OverlayPane::ReturnToCovered() {
    switch (prevScr_) {
        case PreviousActiveScreen::SeasonSelect:
            if (SeasonSelectPane::instance != nullptr) {
                SeasonSelectPane::instance->SlideFromBack();
            }
            break;
        case PreviousActiveScreen::StageSelect:
            if (MenuController::instance != nullptr) {
                MenuController::instance->SlideStagePane();
            }
            break;
        case PreviousActiveScreen::CarSelect:
            if (CarSelectPaneNew::instance != nullptr) {
                CarSelectPaneNew::instance->SlideIn();
            }
            break;
        case PreviousActiveScreen::Other:
            break;
    }
}

// Closes without a slide and without recalling the covered screen.
void OverlayPane::CloseAtOnce() {
    MenuController::backEvent.Remove(backSubscription_);
    backSubscription_ = kNoSubscription;
    // A SlideIn still pending from Open would activate the pane again after it was closed.
    ComponentScheduler::CancelScheduled(*this, CS_TASK(OverlayPane::SlideIn));
    gameObject().SetActive(false);
    // With SlideIn cancelled, its scheduled unlock would never come, so the lock taken in Open is
    // released here.
    MenuMotion::LockTouches(false);
}

}  // namespace menus
