/*
 * Moves the season screen through a cycle of parking, sliding in, sliding out and sliding back,
 * with tweens for the motion and scheduled tasks for what follows it. Start saves the rest
 * positions before it parks anything; SlideOut ends by deactivating the object and can hand over
 * to the stage screen; SlideFromBack and EnterAgain bring the screen in again. Touches are locked
 * ahead of each motion and opened by a scheduled task, so a new motion needs both halves. Static
 * fields carry the last season and the back-from-race flags beyond the life of one pane.
 */
#include "menus/SeasonSelectPane.h"

#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/TouchLock.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/ItemShine.h"
#include "menus/Loader.h"
#include "menus/MenuController.h"
#include "menus/MenuMotion.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SelectMode.h"
#include "menus/StageSelectPane.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "setup/Global.h"

namespace menus {

namespace {

// Every renderer below the object, see-through and then faded in; their colours stay.
void FadeInBelow(engine::GameObject* root, float seconds) {
    if (root == nullptr) {
        return;
    }
    // Alpha is zeroed first so that the fade starts from invisible even when the parts were fully
    // shown before.
    for (auto* part : root->GetComponentsInChildren<engine::RendererComponent>(true)) {
        part->SetAlpha(0.0f);
    }
    engine::Tween::FadeTo(*root, 1.0f, seconds);
}

}  // namespace

SeasonSelectPane::SeasonSelectPane() {
    // These are the methods the class later hands to the scheduler; a new scheduled step needs its
    // own entry here.
    RegisterAction("UnlockWithShine", [this] { UnlockWithShine(); });
    RegisterAction("UnlockWithDeactive", [this] { UnlockWithDeactive(); });
    RegisterAction("SlideNext", [this] { SlideNext(); });
    RegisterAction("Unlock", [this] { Unlock(); });
}

void SeasonSelectPane::Awake() {
    instance = this;
}

void SeasonSelectPane::OnDestroy() {
    // A newer pane may already have taken over the pointer, and destroying the old one must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void SeasonSelectPane::ResetState() {
    moveTime = 0.5f;
    prevSelectedSeasonNum = kNoSeason;
    instantFade = false;
    backFromGame = false;
    wasTutorial = false;
    selSeNum = 0;
}

void SeasonSelectPane::Start() {
    started_ = true;
    if (backButton) {
        backButton->SetActive(false);
    }
    MenuMotion::LockTouches(true);
    if (movingOverlay) {
        // The rest positions have to be read before ParkOffScreen below moves things, because
        // SlideIn tweens the marker back to the saved value, and EnterAgain and SlideFromBack rely
        // on the top bar's.
        movingOverlayInitPos_ = movingOverlay->transform().localPosition();
    }
    if (upBarSeasons) {
        upBarSeasonsInitPos_ = upBarSeasons->transform().localPosition();
    }
    if (!seasonBoxes.empty() && seasonBoxes[0]) {
        seasonBoxesInitPos_ = seasonBoxes[0]->transform().localPosition();
    }
    ParkOffScreen();

    if (backFromGame && !wasTutorial) {
        // Set before Select(true) below: SelectMode::SeasonSelect reads it to take the previous
        // season instead of the panel's own number, which is why the first card can stand in for
        // whichever season was last chosen.
        instantFade = true;
        FadeIn();
        SlideIn(true);
        if (!seasonBoxes.empty() && seasonBoxes[0]) {
            if (auto* first = seasonBoxes[0]->GetComponent<SelectMode>()) {
                first->Select(true);
            }
        }
        backFromGame = false;
    } else if (Loader::instance == nullptr || Loader::instance->loaderLoaded) {
        // While a loader exists and has not finished, neither branch runs, and this method leaves
        // the screen parked with the touches locked.
        FadeIn();
        SlideIn(false);
    }
    // Both flags serve one start only; they are cleared whichever branch ran, so that a later
    // start is not taken for a return from a race.
    backFromGame = false;
    wasTutorial = false;
    if (Loader::instance != nullptr) {
        Loader::instance->DisableTouchBlocker();
    }
}

void SeasonSelectPane::ParkOffScreen() {
    if (movingOverlay) {
        MenuMotion::SetX(movingOverlay.get(), kOverlayParkX);
    }
    if (swipeControl) {
        swipeControl->LayOut();
    }
    // The shift is relative to where each card stands, so a card at 1200 goes to 2150. SlideIn
    // takes the same 950 off again, and parking twice without a slide between could leave the
    // cards too far right.
    for (const auto& box : seasonBoxes) {
        if (box) {
            MenuMotion::SetX(box.get(), box->transform().localPosition().x + kBoxesParkOffset);
        }
    }
}

void SeasonSelectPane::EnterAgain() {
    gameObject().SetActive(true);
    // SlideOut leaves the top bar 3600 to the left and SlideIn does not move it, so it is put back
    // here. The marker needs no such step: it is parked and then tweened to its saved place.
    if (upBarSeasons) {
        upBarSeasons->transform().SetLocalPosition(upBarSeasonsInitPos_);
    }
    if (swipeControl) {
        swipeControl->SetAtNumberInstant(0);
    }
    MenuMotion::LockTouches(true);
    ParkOffScreen();
    FadeIn();
    SlideIn(false);
}

void SeasonSelectPane::FadeIn() {
    FadeInBelow(flag.get(), moveTime);
    FadeInBelow(upBarSeasons.get(), moveTime);
    FadeInBelow(gameUpBar.get(), moveTime);
    FadeInBelow(seasonsBarBG.get(), moveTime);
}

void SeasonSelectPane::SlideIn(bool instant) {
    // The rewarded video's offer may show here, except around the tutorial race.
    if (ads::AdColonyInstantVideo* offer = ads::AdColonyInstantVideo::instance.get();
        offer != nullptr && !setup::Global::isTrialRace) {
        offer->CheckVideo();
    }
    if (backButton) {
        backButton->SetActive(false);
    }
    const float t = instant ? 0.0f : moveTime;
    if (movingOverlay) {
        engine::Tween::MoveTo(*movingOverlay, movingOverlayInitPos_, t,
                              {.ease = engine::EaseType::OutCubic});
    }
    for (size_t i = 0; i < seasonBoxes.size(); ++i) {
        engine::GameObject* box = seasonBoxes[i].get();
        if (box == nullptr) {
            continue;
        }
        // Undoes the parking: a card at 950 goes to 0, one at 2150 to 1200. As the target comes
        // from the current x, the cards must have been parked beforehand.
        const float x = box->transform().localPosition().x - kBoxesParkOffset;
        if (instant) {
            MenuMotion::SetX(box, x);
        } else {
            // Card i waits i times 0.05 s, so the fifth starts after 0.2 s and lands at 0.7 s with
            // the default moveTime.
            MenuMotion::SlideX(box, x, moveTime, engine::EaseType::OutCubic,
                               static_cast<float>(i) * kItemDelay);
        }
    }
    // The delay is a fixed half second and does not follow moveTime or the number of cards.
    ComponentScheduler::Schedule(*this, CS_TASK(SeasonSelectPane::UnlockWithShine),
                                 instant ? 0.0f : 0.5f);
}

// Opens the touch lock that Start or EnterAgain took before calling SlideIn, which takes none
// itself.
void SeasonSelectPane::UnlockWithShine() {
    MenuMotion::LockTouches(false);
    if (initItemShine) {
        initItemShine->StartShining();
    }
}

void SeasonSelectPane::SlideOut(bool slideNext, bool instant) {
    const float t = instant ? 0.0f : moveTime;
    MenuMotion::LockTouches(true);
    // The stage screen is prepared before the slides begin; SlideNext brings it in later.
    if (slideNext && MenuController::instance != nullptr) {
        MenuController::instance->PrepareStageSelectToSlide();
    }
    if (movingOverlay) {
        MenuMotion::SlideX(movingOverlay.get(),
                           movingOverlay->transform().localPosition().x - kSlideDistance, t,
                           engine::EaseType::InCubic);
    }
    if (upBarSeasons) {
        MenuMotion::SlideX(upBarSeasons.get(),
                           upBarSeasons->transform().localPosition().x - kSlideDistance, t,
                           engine::EaseType::InCubic, kItemDelay);
    }
    // Targets are relative to the current x, so the cards keep their spacing on the way out, and
    // the 0.05 s steps let the first card lead.
    for (size_t i = 0; i < seasonBoxes.size(); ++i) {
        if (engine::GameObject* box = seasonBoxes[i].get()) {
            MenuMotion::SlideX(box, box->transform().localPosition().x - kSlideDistance, t,
                               engine::EaseType::InCubic, static_cast<float>(i) * kItemDelay);
        }
    }
    // With the default moveTime the fifth card finishes at 0.7 s, so the object stays active until
    // the slides are over. A longer moveTime or more cards would need a longer delay here.
    ComponentScheduler::Schedule(*this, CS_TASK(SeasonSelectPane::UnlockWithDeactive),
                                 instant ? 0.0f : 1.0f);
    if (slideNext) {
        ComponentScheduler::Schedule(*this, CS_TASK(SeasonSelectPane::SlideNext),
                                     instant ? 0.0f : 0.5f);
    }
}

void SeasonSelectPane::UnlockWithDeactive() {
    gameObject().SetActive(false);
    if (backButton) {
        backButton->SetActive(true);
    }
    MenuMotion::LockTouches(false);
}

void SeasonSelectPane::SlideNext() {
    if (StageSelectPane::instance != nullptr) {
        // The static instantFade decides whether the stage screen slides visibly, not the instant
        // argument given to SlideOut.
        StageSelectPane::instance->SlideIn(instantFade);
    }
}

void SeasonSelectPane::SlideFromBack() {
    if (backButton) {
        backButton->SetActive(false);
    }
    for (auto* pane :
         {StageSelectPane::instance ? &StageSelectPane::instance->gameObject() : nullptr,
          CarSelectPaneNew::instance ? &CarSelectPaneNew::instance->gameObject() : nullptr}) {
        // The stage and car screens are switched off at once, so they do not overlap the returning
        // cards.
        if (pane != nullptr && pane->activeSelf()) {
            pane->SetActive(false);
        }
    }
    MenuMotion::LockTouches(true);
    // With no season chosen the number is INT_MAX, which falls outside 1 to 5 and becomes 1.
    const int n = selectedSeasonNum >= 1 && selectedSeasonNum <= 5 ? selectedSeasonNum : 1;
    const float span = swipeControl ? swipeControl->xPosVal : 0.0f;
    if (swipeControl) {
        // Strip positions run from 0 downwards: season 1 is 0, season 3 is -2.
        swipeControl->SetAtNumberInstant(1 - n);
    }
    // Everything starts one slide to the left of its place and moves in.
    if (movingOverlay) {
        const float rest = movingOverlay->transform().localPosition().x;
        MenuMotion::SetX(movingOverlay.get(), rest - kSlideDistance);
        MenuMotion::SlideX(movingOverlay.get(), rest, moveTime, engine::EaseType::InCubic);
    }
    if (upBarSeasons) {
        MenuMotion::SetX(upBarSeasons.get(), upBarSeasonsInitPos_.x - kSlideDistance);
        MenuMotion::SlideX(upBarSeasons.get(), upBarSeasonsInitPos_.x, moveTime,
                           engine::EaseType::InCubic, kItemDelay);
    }
    const size_t count = seasonBoxes.size();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* box = seasonBoxes[i].get();
        if (box == nullptr) {
            continue;
        }
        // Places are worked out around the chosen card. For season 3 and a span of 1000, the five
        // cards rest at -2000, -1000, 0, 1000 and 2000.
        const float rest = (static_cast<float>(i) - static_cast<float>(n - 1)) * span;
        MenuMotion::SetX(box, rest - kSlideDistance);
        // The delays run opposite to SlideOut: coming from the left, the last card leads with no
        // wait and the first of five follows after 0.2 s.
        MenuMotion::SlideX(box, rest, moveTime, engine::EaseType::InCubic,
                           static_cast<float>(count - 1 - i) * kItemDelay);
    }
    // One second outlasts the 0.7 s that five cards take at the default moveTime, so touches open
    // once they are in place.
    ComponentScheduler::Schedule(*this, CS_TASK(SeasonSelectPane::Unlock), 1.0f);
}

void SeasonSelectPane::Unlock() {
    MenuMotion::LockTouches(false);
}

}  // namespace menus
