/*
 * Fills the stage screen for one season, moves it on and off the display, and hands the chosen
 * stage to StageRaceSetup. Awake records where the moving parts rest, MoveOutsideScreen parks them
 * to the right, and SlideIn brings them back to the recorded places, so Awake has to run before
 * the parts are parked. Init fixes the season that AfterCarSelectSetup later races. Steps that
 * follow an animation run as scheduled actions, with touches locked while the screen leaves.
 */
#include "menus/StageSelectPane.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/TouchLock.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/MenuController.h"
#include "menus/MenuMotion.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageCupIcons.h"
#include "menus/StageRaceSetup.h"
#include "menus/TierLock.h"
#include "menus/TrackSelectInfo.h"
#include "race/StageCatalogue.h"

namespace menus {

namespace {

constexpr std::string_view kTierLabel = " 1 排";

}  // namespace

std::string_view StageSelectPane::SeasonClassName(int seasonNum) {
    // Season 1 has no case of its own and takes the default, which also serves numbers outside 1
    // to 5.
    switch (seasonNum) {
        case 2:
            return "速度与激情";
        case 3:
            return "肌肉经典";
        case 4:
            return "燃气轮机";
        case 5:
            return "极速狂飙";
        default:
            return "休闲快速";
    }
}

StageSelectPane::StageSelectPane() {
    // These three run delayed through ComponentScheduler; each registered name matches the method
    // named in the CS_TASK calls of SlideIn and SlideOut.
    RegisterAction("EnableOverlays", [this] { EnableOverlays(); });
    RegisterAction("UnlockWithDeactive", [this] { UnlockWithDeactive(); });
    RegisterAction("SlideNext", [this] { SlideNext(); });
}

void StageSelectPane::Awake() {
    instance = this;
    RecordRestPositions();
}

void StageSelectPane::OnDestroy() {
    // The shared pointer is cleared only by the pane it names, so destroying an older pane leaves
    // a newer one reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void StageSelectPane::RecordRestPositions() {
    // Each part is optional; one that is not set keeps the zero vector as its rest position.
    if (movingOverlay) {
        movingOverlayInitPos_ = movingOverlay->transform().localPosition();
    }
    if (upBarStages) {
        upBarStagesInitPos_ = upBarStages->transform().localPosition();
    }
    if (stageBoxes) {
        stageBoxesInitPos_ = stageBoxes->transform().localPosition();
    }
}

void StageSelectPane::Init() {
    const int season =
        SeasonSelectPane::instance != nullptr ? SeasonSelectPane::instance->selectedSeasonNum : 1;
    // An unknown season leaves the pane showing what it had, and this also guards the season - 1
    // index below.
    if (season < 1 || season > kSeasonCount) {
        return;
    }
    selectedSeasonNum_ = season;
    if (carClassLabel) {
        carClassLabel->SetText(std::string(SeasonClassName(season)));
    }
    if (tierNameLabel) {
        tierNameLabel->SetText(std::string(kTierLabel));
    }
    const auto& pictures = seasonSprites[static_cast<size_t>(season - 1)];
    // The last background renderer is left as it is: with four renderers only the first three get
    // pictures. Writing i + 1 < size, rather than size - 1, keeps an empty list from wrapping
    // around the unsigned size.
    for (size_t i = 0; i + 1 < backgroundSprites.size() && i < pictures.size(); ++i) {
        if (engine::RendererComponent* r = backgroundSprites[i].get()) {
            r->material()->SetMainTexture(pictures[i]);
        }
    }
    // The season's own stages on the stage items.
    if (catalogue) {
        const auto stages = catalogue->Season(season);
        // The shorter list sets the limit, so stage items beyond the season's stages keep their
        // earlier content.
        for (size_t i = 0; i < tracks.size() && i < stages.size(); ++i) {
            if (tracks[i]) {
                tracks[i]->Fill(stages[i]);
            }
        }
    }
    for (const auto& lock : tierLocks) {
        if (lock) {
            lock->Init();
        }
    }
    if (paneSwipe) {
        paneSwipe->Init();
    }
    if (tierNameLabel) {
        tierNameLabel->SetText(std::string(kTierLabel));
    }
    for (const auto& cups : stageCups) {
        if (cups) {
            cups->Init(season);
        }
    }
}

void StageSelectPane::MoveOutsideScreen() {
    MenuMotion::SetX(movingOverlay.get(), kOverlayParkX);
    MenuMotion::SetX(upBarStages.get(), kUpBarParkX);
    MenuMotion::SetX(stageBoxes.get(), kBoxesParkX);
    if (overlays) {
        overlays->SetActive(false);
    }
}

void StageSelectPane::SlideIn(bool instant) {
    const float moveTime = SeasonSelectPane::moveTime;
    if (!instant) {
        // With the strip at position 0 the overlay goes to the swipe's own offset; at any other
        // position it returns to the place recorded last.
        const float overlayX = paneSwipe && paneSwipe->actualPosition == 0.0f
                                   ? paneSwipe->movingOverlayOffset
                                   : movingOverlayInitPos_.x;
        MenuMotion::SlideX(movingOverlay.get(), overlayX, moveTime, engine::EaseType::OutCubic);
        MenuMotion::SlideX(upBarStages.get(), upBarStagesInitPos_.x, moveTime,
                           engine::EaseType::OutCubic);
        MenuMotion::SlideX(stageBoxes.get(), stageBoxesInitPos_.x, moveTime,
                           engine::EaseType::OutCubic, kBoxesDelay);
        // The delay counts from now, so it includes the whole move before kOverlaysDelay is added.
        ComponentScheduler::Schedule(*this, CS_TASK(StageSelectPane::EnableOverlays),
                                     moveTime + kOverlaysDelay);
        return;
    }
    // Back from a race: in place at once, at the tier last chosen.
    MenuMotion::SetX(movingOverlay.get(), movingOverlayInitPos_.x);
    MenuMotion::SetX(upBarStages.get(), upBarStagesInitPos_.x);
    MenuMotion::SetX(stageBoxes.get(), stageBoxesInitPos_.x);
    ComponentScheduler::Schedule(*this, CS_TASK(StageSelectPane::EnableOverlays), 0.0f);
    // The instant entry is used up here, so the flag does not carry over to a later entry.
    SeasonSelectPane::instantFade = false;
    if (paneSwipe) {
        // Strip positions run negative as tiers go up: a remembered tier of 2 becomes position -2,
        // and 0 stays 0.
        paneSwipe->SetAtNumberInstant(-prevSelectedTierNum);
        paneSwipe->OnTouchUp();
    }
    if (MenuController* menu = MenuController::instance) {
        // The earlier back events are stopped first, so that the stage screen's handler is the one
        // added afterwards.
        menu->StopBackEvents();
        menu->AddBackHandler(MenuController::BackHandler::StageSelect);
    }
}

void StageSelectPane::EnableOverlays() {
    if (overlays) {
        overlays->SetActive(true);
    }
}

void StageSelectPane::SlideOut(bool slideNext) {
    const float moveTime = SeasonSelectPane::moveTime;
    MenuMotion::LockTouches(true);
    if (movingOverlay) {
        // The overlay is recorded again where it stands now, before the slide moves it, so the
        // next SlideIn returns it there. The top bar and the boxes keep their positions from
        // Awake.
        movingOverlayInitPos_ = movingOverlay->transform().localPosition();
    }
    if (slideNext && MenuController::instance != nullptr) {
        MenuController::instance->PrepareCarSelectToSlide();
    }
    if (overlays) {
        overlays->SetActive(false);
    }
    MenuMotion::SlideX(movingOverlay.get(), kOverlayGoneX, moveTime, engine::EaseType::InCubic);
    MenuMotion::SlideX(upBarStages.get(), kUpBarGoneX, moveTime, engine::EaseType::InCubic);
    MenuMotion::SlideX(stageBoxes.get(), kBoxesGoneX, moveTime, engine::EaseType::InCubic);
    // This undoes the touch lock taken above. It is due 0.05 s after SlideNext, so the car screen
    // is told to slide in while this pane is still active and touches are still locked.
    ComponentScheduler::Schedule(*this, CS_TASK(StageSelectPane::UnlockWithDeactive), 0.5f);
    if (slideNext) {
        ComponentScheduler::Schedule(*this, CS_TASK(StageSelectPane::SlideNext), 0.45f);
    }
}

void StageSelectPane::UnlockWithDeactive() {
    gameObject().SetActive(false);
    MenuMotion::LockTouches(false);
}

void StageSelectPane::SlideNext() {
    if (CarSelectPaneNew::instance != nullptr) {
        CarSelectPaneNew::instance->SlideIn();
    }
}

void StageSelectPane::StageSelect() {
    // A number outside the list leaves the previously selected stage in place.
    if (selectedTrackNum >= 0 && selectedTrackNum < static_cast<int>(tracks.size())) {
        selectedTrackInfo = tracks[static_cast<size_t>(selectedTrackNum)];
    }
}

void StageSelectPane::AfterCarSelectSetup(int carNum) {
    // Without a selected stage no race is written. The season is the one Init accepted, not
    // whatever the season screen holds by now.
    if (selectedTrackInfo) {
        StageRaceSetup::CarSelected(selectedTrackInfo->stage, selectedSeasonNum_, carNum);
    }
}

}  // namespace menus
