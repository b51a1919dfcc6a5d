/*
 * Turns touches on a menu item into a selection. Presses and drags pass to the strip, and a quick
 * release calls Select, which halts a moving strip, tries an unlock, or goes on to Confirm, either
 * directly or when the shine's event fires. Confirm picks the method for the current screen; the
 * season and stage ones record the choice in the pane singletons, schedule the next screen and
 * swap the back handlers. Pending subscriptions are listed so that StopEvents can drop them.
 */
#include "menus/SelectMode.h"

#include "hud/PrizeCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/ComponentScheduler.h"
#include "menus/CarLock.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/ItemShine.h"
#include "menus/Loader.h"
#include "menus/MenuController.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SeasonLock.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageSelectPane.h"
#include "menus/TierLock.h"
#include "menus/TrackSelectInfo.h"
#include "setup/Global.h"

namespace menus {

void SelectMode::Awake() {
    // Shines set in the scene take precedence; the search below the item only fills an empty list.
    // Select uses just the first entry.
    if (itemShine.empty()) {
        for (ItemShine* shine : gameObject().GetComponentsInChildren<ItemShine>(true)) {
            itemShine.emplace_back(shine);
        }
    }
}

void SelectMode::OnTouchDown() {
    if (control) {
        control->OnTouchDown();
    }
    time_ = engine::Time::time();
}

void SelectMode::OnTouchDrag() {
    if (control) {
        control->OnTouchDrag();
    }
}

void SelectMode::OnTouchUp() {
    // The strip hears the release before the tap test, so Select sees the strip's state as this
    // call leaves it.
    if (control) {
        control->OnTouchUp();
    }
    // Pressed at 10.0 s, a release at 10.2 selects and one at 10.25 does not.
    if (engine::Time::time() - time_ < kTapSeconds) {
        Select(false);
    }
}

ItemShine* SelectMode::FirstShine() const {
    return itemShine.empty() ? nullptr : itemShine[0].get();
}

void SelectMode::Select(bool instant) {
    if (control && control->isMoving) {
        control->OnTouchUp();
        return;
    }
    // Unlike on the other screens, isLocked is not tested here: the lock gets the tap directly,
    // and no shine or screen change follows.
    if (currScreen == CurrScreen::Garage) {
        if (auto* lock = GetComponent<CarLock>()) {
            lock->TryPerformUnlock();
        }
        return;
    }
    ItemShine* shine = FirstShine();
    if (shine != nullptr) {
        shine->StopShining();
        shine->SelectShineStart();
    }
    LockView* lock = nullptr;
    switch (currScreen) {
        case CurrScreen::SeasonSelect:
            lock = GetComponent<SeasonLock>();
            break;
        case CurrScreen::StageSelect:
            // The tier's lock sits on the parent, so stage items under one parent share it.
            if (engine::Transform* parent = transform().parent()) {
                lock = parent->gameObject().GetComponent<TierLock>();
            }
            break;
        case CurrScreen::CarSelect:
            lock = GetComponent<CarLock>();
            break;
        case CurrScreen::Garage:
            break;
    }
    // The pulse has already started by now, so a locked item also reacts visibly, but this tap
    // adds no subscription and confirms nothing.
    if (lock != nullptr && lock->isLocked) {
        lock->TryPerformUnlock();
        return;
    }
    // This is the path SeasonSelectPane::Start takes after a race, where waiting for the pulse
    // would show the season screen.
    if (currScreen == CurrScreen::SeasonSelect && instant) {
        SeasonSelect();
        return;
    }
    // A second tap during the pulse replaces the first one's subscription; otherwise Confirm would
    // run twice when the pulse ends.
    StopEvents();
    if (shine == nullptr) {
        Confirm();  // nothing to wait for
        return;
    }
    subscriptions_.emplace_back(engine::Ref<ItemShine>(shine),
                                shine->afterShineEvent.Add([this] { Confirm(); }, this));
}

void SelectMode::Confirm() {
    switch (currScreen) {
        case CurrScreen::SeasonSelect:
            SeasonSelect();
            break;
        case CurrScreen::StageSelect:
            StageSelect();
            break;
        case CurrScreen::CarSelect:
            CarSelect();
            break;
        case CurrScreen::Garage:
            break;
    }
}

void SelectMode::StopEvents() {
    for (auto& [shine, id] : subscriptions_) {
        // If the shine is gone there is no event left to remove from, and only the list entry is
        // dropped.
        if (shine) {
            shine->afterShineEvent.Remove(id);
        }
    }
    subscriptions_.clear();
}

void SelectMode::SeasonSelect() {
    MenuController* menu = MenuController::instance;
    SeasonSelectPane* seasons = SeasonSelectPane::instance;
    // Tested before anything changes, so a missing pane leaves the back handlers as they were.
    if (menu == nullptr || seasons == nullptr) {
        return;
    }
    ComponentScheduler::Schedule(*menu, CS_TASK(MenuController::SwitchToStageSelect), 0.0f);
    menu->RemoveBackHandler(MenuController::BackHandler::SeasonSelect);
    menu->AddBackHandler(MenuController::BackHandler::StageSelect);
    // After a race the call comes through the first card, so panelNum would give the wrong season;
    // the remembered one is used, or 1 for the tutorial. A normal tap stores its number for the
    // next return.
    if (SeasonSelectPane::instantFade) {
        seasons->selectedSeasonNum =
            setup::Global::isTrialRace ? 1 : SeasonSelectPane::prevSelectedSeasonNum;
    } else {
        seasons->selectedSeasonNum = panelNum;
        SeasonSelectPane::prevSelectedSeasonNum = panelNum;
    }
    if (Loader* loader = Loader::instance) {
        // The two numbers differ only on an instant return: with season 3 restored through card 1,
        // the label reads 3 once selSeNum is set.
        const int shown = SeasonSelectPane::selSeNum != 0 ? seasons->selectedSeasonNum : panelNum;
        loader->SetGameLoadingLabel(1, "关卡 " + std::to_string(shown));
    }
}

void SelectMode::StageSelect() {
    MenuController* menu = MenuController::instance;
    StageSelectPane* stages = StageSelectPane::instance;
    const auto* info = GetComponent<TrackSelectInfo>();
    if (menu == nullptr || stages == nullptr || info == nullptr) {
        return;
    }
    // Set first, because StageSelect() is not passed the track number.
    stages->selectedTrackNum = info->stage.selectedTrackNum;
    stages->StageSelect();
    ComponentScheduler::Schedule(*menu, CS_TASK(MenuController::SwitchToCarSelectNew), 0.0f);
    menu->RemoveBackHandler(MenuController::BackHandler::StageSelect);
    menu->AddBackHandler(MenuController::BackHandler::CarSelect);
    if (Loader* loader = Loader::instance) {
        loader->SetGameLoadingLabel(0, info->stage.displayName);
        loader->SetGameLoadingLabel(
            2, TrackSelectInfo::TrackLine(info->stage.track, info->stage.isReverse));
    }
    if (hud::PrizeCondition* prizes = hud::PrizeCondition::instance) {
        prizes->InitLabels(info->stage.gameMode, stages->selectedSeasonNum(),
                           info->stage.selectedTrackNum);
    }
    if (control) {
        // The cast cuts off a fraction instead of rounding it: -1.9 would be stored as -1.
        StageSelectPane::prevSelectedTierNum = static_cast<int>(control->actualPosition);
    }
}

void SelectMode::CarSelect() {
    // Further confirmations are ignored until ResetOnce, so one item cannot hand over its car
    // twice.
    if (once_) {
        return;
    }
    once_ = true;
    if (MenuController* menu = MenuController::instance) {
        menu->RemoveBackHandler(MenuController::BackHandler::CarSelect);
        menu->StopBackEvents();
    }
    if (CarSelectPaneNew* cars = CarSelectPaneNew::instance) {
        cars->CarSelected(panelNum);
    }
}

}  // namespace menus
