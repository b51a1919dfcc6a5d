/*
 * Runs the menu scene from the title to the start of a race, switching either between the current
 * screens or between the older panes, whichever set is live. Start picks the first screen; after
 * that, buttons, the back button and delayed calls reach the methods, which show or hide screens
 * and ask the season, stage and car panes to slide. The static backEvent carries the back action,
 * and one stored subscription id per screen tells whether its handler is on, so handlers go on and
 * off only through those ids. All race starts made here end in StartLoadingGame, and the race data
 * must be written before that, because the loading routine reads the track's scene name from it.
 */
#include "menus/MenuController.h"

#include "career/Options.h"
#include "career/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/Device.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EventExtensions.h"
#include "foundation/TouchLock.h"
#include "menus/AudioControl.h"
#include "menus/CarSelectPane.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/GaragePane.h"
#include "menus/Loader.h"
#include "menus/LoadingOverlay.h"
#include "menus/MenuMotion.h"
#include "menus/OptionsPane.h"
#include "menus/Pane.h"
#include "menus/PopupControls.h"
#include "menus/PopupGPS.h"
#include "menus/PopupNoNet.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageRaceSetup.h"
#include "menus/StageSelectPane.h"
#include "menus/TrackSelectPane.h"
#include "setup/Global.h"

namespace menus {

namespace {

// An unset reference counts as not active, and so does an object whose own switch is on but whose
// parent is off.
bool ActiveScreen(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

// The names under which the methods can be called. The methods handed to CS_TASK and CS_ROUTINE
// further down have their entries here too.
MenuController::MenuController() {
    RegisterAction("Back", [this] { Back(); });
    RegisterAction("BackFromTitle", [this] { BackFromTitle(); });
    RegisterAction("BackFromSeasonSelect", [this] { BackFromSeasonSelect(); });
    RegisterAction("BackFromStageSelect", [this] { BackFromStageSelect(); });
    RegisterAction("BackFromCarSelect", [this] { BackFromCarSelect(); });
    RegisterAction("SeasonSelectPaneSlideFromBack", [this] { SeasonSelectPaneSlideFromBack(); });
    RegisterAction("SlideStagePane", [this] { SlideStagePane(); });
    RegisterAction("SwitchToSeasonSelect", [this] { SwitchToSeasonSelect(); });
    RegisterAction("SwitchToStageSelect", [this] { SwitchToStageSelect(); });
    RegisterAction("SwitchToCarSelectNew", [this] { SwitchToCarSelectNew(); });
    RegisterAction("ContinueFromCarSelect", [this] { ContinueFromCarSelect(); });
    RegisterAction("BackFromTrackSelect", [this] { BackFromTrackSelect(); });
    RegisterAction("ContinueFromTrackSelect", [this] { ContinueFromTrackSelect(); });
    RegisterAction("PlayAction", [this] { PlayAction(); });
    RegisterAction("ControlsChosen", [this] { ControlsChosen(); });
    RegisterAction("ControlsCancelled", [this] { ControlsCancelled(); });
    RegisterAction("TutorialStart", [this] { TutorialStart(); });
    RegisterAction("StartLoadingGame", [this] { StartLoadingGame(); });
    RegisterAction("OptionsAction", [this] { OptionsAction(); });
    RegisterAction("CreditsAction", [this] { CreditsAction(); });
    RegisterAction("UseOlderMenus", [this] { UseOlderMenus(); });
    RegisterAction("UseCurrentMenus", [this] { UseCurrentMenus(); });
    RegisterAction("ExitGame", [this] { ExitGame(); });
    // Both confirm names quit the game, while the two cancel names stay apart because each hides a
    // different overlay: CancelExitGame the current one, CancelExitAction the older one.
    RegisterAction("ConfirmExitAction", [this] { ExitGame(); });
    RegisterAction("CancelExitGame", [this] { CancelExitGame(); });
    RegisterAction("CancelExitAction", [this] { CancelExitAction(); });
    RegisterAction("ShowExitOverlay", [this] { ShowExitOverlay(); });
    RegisterAction("GameServicesAction", [this] { GameServicesAction(); });
    RegisterAction("ShowTitle", [this] { ShowTitle(); });
    RegisterRoutine("LoadGameRoutine", [this] { return LoadGameRoutine(); });
}

void MenuController::Awake() {
    engine::Time::SetTimeScale(kTimeScale);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    instance = this;
    currentPane_ = mainPane;
    // While the loader is still running, the back button is not taken here; RegisterWithBackButton
    // has to be called later for that.
    if (Loader::loaderDone) {
        RegisterWithBackButton();
    }
    if (gpsPopup) {
        PopupGPS::instance = gpsPopup.get();
    }
    // StopBackEvents leaves the title's handler alone, so that one is taken off separately.
    StopBackEvents();
    if (titleBack_ != kNoSubscription) {
        backEvent.Remove(titleBack_);
        titleBack_ = kNoSubscription;
    }
}

void MenuController::Start() {
    setup::Global::LateInit();
    if (AudioControl::instance != nullptr) {
        AudioControl::instance->StartMusic();
    }
    setup::Global::isTrialRace = false;
    // These screens, and stage and car select, are hidden in both menu sets, so this comes before
    // the sets part ways.
    for (const auto& screen : hiddenAtStart) {
        MenuMotion::Show(screen.get(), false);
    }
    MenuMotion::Show(stageSelect.get(), false);
    MenuMotion::Show(carSelect.get(), false);
    // The test depends on menuOld still being as the scene left it, so it must run before menuOld
    // is hidden below. With the older set live, Start puts no screen handler on backEvent.
    if (OlderMenusLive()) {
        MenuMotion::Show(menuNew.get(), false);
        if (mainPane && !mainPane->IsActive()) {
            mainPane->Toggle(true);
        }
        return;
    }
    MenuMotion::Show(menuOld.get(), false);
    // Back from a race the menus open on the season screen (which, after a race that was not
    // the tutorial, goes on to stage select at once); at a launch they open on the title.
    const bool fromRace = SeasonSelectPane::backFromGame;
    MenuMotion::Show(mainScreen.get(), !fromRace);
    MenuMotion::Show(gameUpBar.get(), fromRace);
    MenuMotion::Show(seasonSelect.get(), fromRace);
    // Exactly one handler goes on here, matching the one screen just shown.
    if (fromRace) {
        AddBackHandler(BackHandler::SeasonSelect);
    } else {
        AddBackHandler(BackHandler::Title);
    }
    // The loader still covers the screen at a launch; it opens the touches when it is gone.
    if (Loader::instance != nullptr && !Loader::instance->loaderLoaded &&
        TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(true);
    }
    if (LoadingOverlay::instance != nullptr && LoadingOverlay::instance->showingPostRaceHint()) {
        LoadingOverlay::instance->EnablePostTrialRaceHintMenu();
    }
}

// The handlers on backEvent capture this object, and the event is static and outlives it, so all
// four must come off here or a later back press would call into a destroyed controller.
void MenuController::OnDestroy() {
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
    StopBackEvents();
    if (titleBack_ != kNoSubscription) {
        backEvent.Remove(titleBack_);
        titleBack_ = kNoSubscription;
    }
    // If another controller's Awake has already put itself in instance, that newer pointer must
    // not be cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

// May be called more than once, from Awake and from outside: the flag keeps it to one
// registration, which OnDestroy undoes.
void MenuController::RegisterWithBackButton() {
    if (!registered_) {
        EscapeButtonHandler::Register(this);
        registered_ = true;
    }
}

void MenuController::Back() {
    EventExtensions::EventExtensions::Fire(backEvent);
}

void MenuController::EscapeButtonAction() {
    Back();
}

// Returns a reference to the field itself, so AddBackHandler and RemoveBackHandler store the new
// id through it. The return after the switch only covers a value outside the four named ones.
SubscriptionId& MenuController::IdOf(BackHandler handler) {
    switch (handler) {
        case BackHandler::Title:
            return titleBack_;
        case BackHandler::SeasonSelect:
            return seasonBack_;
        case BackHandler::StageSelect:
            return stageBack_;
        case BackHandler::CarSelect:
            return carBack_;
    }
    return titleBack_;
}

// Adding a handler that is already on does nothing. A second subscription would overwrite the
// first id, and the first could then no longer be removed.
void MenuController::AddBackHandler(BackHandler handler) {
    SubscriptionId& id = IdOf(handler);
    if (id != kNoSubscription) {
        return;
    }
    switch (handler) {
        case BackHandler::Title:
            id = backEvent.Add([this] { BackFromTitle(); }, this);
            break;
        case BackHandler::SeasonSelect:
            id = backEvent.Add([this] { BackFromSeasonSelect(); }, this);
            break;
        case BackHandler::StageSelect:
            id = backEvent.Add([this] { BackFromStageSelect(); }, this);
            break;
        case BackHandler::CarSelect:
            id = backEvent.Add([this] { BackFromCarSelect(); }, this);
            break;
    }
}

// Clearing the id after the removal lets the handler be added again later, and makes a repeated
// removal harmless.
void MenuController::RemoveBackHandler(BackHandler handler) {
    SubscriptionId& id = IdOf(handler);
    if (id != kNoSubscription) {
        backEvent.Remove(id);
        id = kNoSubscription;
    }
}

// The cast is needed because IdOf hands out a writable reference; the id is only read here.
bool MenuController::HasBackHandler(BackHandler handler) const {
    return const_cast<MenuController*>(this)->IdOf(handler) != kNoSubscription;
}

// Takes off season, stage and car select but keeps the title's handler. Callers that need
// backEvent free of all four, such as TutorialStart and UseOlderMenus, remove the title's as well.
void MenuController::StopBackEvents() {
    RemoveBackHandler(BackHandler::SeasonSelect);
    RemoveBackHandler(BackHandler::StageSelect);
    RemoveBackHandler(BackHandler::CarSelect);
}

void MenuController::BackFromTitle() {
    ShowExitOverlay();
}

void MenuController::BackFromSeasonSelect() {
    // The season screen leaves to the left and the title comes back.
    RemoveBackHandler(BackHandler::SeasonSelect);
    if (SeasonSelectPane* seasons = SeasonSelectPane::instance) {
        seasons->SlideOut(false, false);
    }
    // From the removal above until ShowTitle runs, none of the four handlers is on, so a second
    // back press during the slide cannot start the way back again.
    ComponentScheduler::Schedule(*this, CS_TASK(MenuController::ShowTitle),
                                 SeasonSelectPane::moveTime);
}

void MenuController::ShowTitle() {
    MenuMotion::Show(mainScreen.get(), true);
    MenuMotion::Show(gameUpBar.get(), false);
    AddBackHandler(BackHandler::Title);
}

// The season handler goes on at once, not when the slide starts. The screen is shown first and
// slides 0.15 game seconds later, which at a time scale of 1.5 is 0.1 real seconds.
void MenuController::BackFromStageSelect() {
    RemoveBackHandler(BackHandler::StageSelect);
    AddBackHandler(BackHandler::SeasonSelect);
    MenuMotion::Show(seasonSelect.get(), true);
    ComponentScheduler::Schedule(*this, CS_TASK(MenuController::SeasonSelectPaneSlideFromBack),
                                 kSeasonFromBackDelay);
}

// The tests run from the topmost thing down: a garage or options page swallows the press, an open
// no-cash popup is closed, and only then is the screen left. In the first two cases the car select
// handler stays on, so the next press arrives here again.
void MenuController::BackFromCarSelect() {
    if ((GaragePane::instance != nullptr && GaragePane::instance->gameObject().activeSelf()) ||
        (OptionsPane::instance != nullptr && OptionsPane::instance->gameObject().activeSelf())) {
        return;
    }
    CarSelectPaneNew* cars = CarSelectPaneNew::instance;
    if (cars != nullptr && cars->popupNoCash && cars->popupNoCash->activeSelf()) {
        cars->CloseNoCash();
        return;
    }
    RemoveBackHandler(BackHandler::CarSelect);
    AddBackHandler(BackHandler::StageSelect);
    // Touches are locked before the car screen slides out, so no item can be tapped while the
    // screens change. This class only ever turns the lock on.
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(true);
    }
    if (cars != nullptr) {
        cars->SlideOut();
    }
    // The wait of 0.3 game seconds lasts 0.2 real seconds at the menus' time scale of 1.5.
    ComponentScheduler::Schedule(*this, CS_TASK(MenuController::SlideStagePane),
                                 kSlideStagePaneDelay);
}

void MenuController::SeasonSelectPaneSlideFromBack() {
    if (SeasonSelectPane::instance != nullptr) {
        SeasonSelectPane::instance->SlideFromBack();
    }
}

void MenuController::SlideStagePane() {
    MenuMotion::Show(stageSelect.get(), true);
    if (StageSelectPane::instance != nullptr) {
        StageSelectPane::instance->SlideIn(false);
    }
}

// The older set has no season screen here, so play leads straight to its car pane, and the back
// handlers are left as they are.
void MenuController::SwitchToSeasonSelect() {
    if (controlsPopup) {
        controlsPopup->Toggle(false);
    }
    if (OlderMenusLive()) {
        SwitchToPane(carSelectPane.get());
        return;
    }
    MenuMotion::Show(mainScreen.get(), false);
    MenuMotion::Show(gameUpBar.get(), true);
    RemoveBackHandler(BackHandler::Title);
    AddBackHandler(BackHandler::SeasonSelect);
    SeasonSelectPane* seasons = SeasonSelectPane::instance;
    // A season pane that has already started is asked to enter again; otherwise showing its object
    // is enough to bring it up.
    if (seasons != nullptr && seasons->started()) {
        seasons->EnterAgain();
    } else {
        MenuMotion::Show(seasonSelect.get(), true);
    }
}

// Only starts the season pane's exit, with true where BackFromSeasonSelect passes false. Neither
// the back handlers nor the stage screen are touched here.
void MenuController::SwitchToStageSelect() {
    if (SeasonSelectPane::instance != nullptr) {
        SeasonSelectPane::instance->SlideOut(true, SeasonSelectPane::instantFade);
    }
}

// Puts the stage screen in place for a slide: it is shown, filled by Init, and then moved out of
// view. PrepareCarSelectToSlide does the same for the cars.
void MenuController::PrepareStageSelectToSlide() {
    MenuMotion::Show(stageSelect.get(), true);
    if (StageSelectPane* stages = StageSelectPane::instance) {
        stages->Init();
        stages->MoveOutsideScreen();
    }
}

void MenuController::SwitchToCarSelectNew() {
    if (StageSelectPane::instance != nullptr) {
        StageSelectPane::instance->SlideOut(true);
    }
}

void MenuController::PrepareCarSelectToSlide() {
    MenuMotion::Show(carSelect.get(), true);
    if (CarSelectPaneNew* cars = CarSelectPaneNew::instance) {
        cars->Init();
        cars->MoveOutsideScreen();
    }
}

void MenuController::ContinueFromCarSelect() {
    SwitchToPane(trackSelectPane.get());
}

void MenuController::BackFromTrackSelect() {
    SwitchToPane(carSelectPane.get());
}

void MenuController::ContinueFromTrackSelect() {
    StartLoadingGame();
}

void MenuController::StartRaceWhenAllowed(std::function<void()> start,
                                          std::function<void()> cancel) {
    // Racing without a network is the player's choice, asked once per run, on the screen the
    // race is chosen on.
    if (!Device::IsConnected() && !PopupNoNet::hasBeenIgnored && noNetPopup) {
        pendingRace_ = std::move(start);
        pendingCancel_ = std::move(cancel);
        MenuMotion::Show(noNetPopup.get(), true);
        return;
    }
    // Called without a test, so start must hold a function. The cancel callback is dropped unused
    // on this path.
    start();
}

void MenuController::RaceWithoutNetwork() {
    pendingCancel_ = nullptr;
    // The callback is moved out and the member cleared before the call. A second continue then
    // finds nothing to start, and a callback that itself asks for a race keeps its new pending
    // entry. The explicit null is needed because a moved-from std::function is left in an
    // unspecified state.
    if (auto start = std::move(pendingRace_)) {
        pendingRace_ = nullptr;
        start();
    }
}

// The mirror of RaceWithoutNetwork: the waiting start is dropped first, so a race called off
// cannot be started afterwards. With no cancel callback stored, nothing more happens.
void MenuController::CancelRaceStart() {
    pendingRace_ = nullptr;
    if (auto cancel = std::move(pendingCancel_)) {
        pendingCancel_ = nullptr;
        cancel();
    }
}

// The old pane closes before the new one opens. A null next just closes the current pane and
// leaves none; passing the current pane toggles it off and on again.
void MenuController::SwitchToPane(Pane* next) {
    if (Pane* current = currentPane_.get()) {
        current->Toggle(false);
    }
    if (next != nullptr) {
        next->Toggle(true);
    }
    currentPane_ = next;
}

void MenuController::PlayAction() {
    const bool motion =
        engine::DeviceInfo::supportsGyroscope() || engine::DeviceInfo::supportsAccelerometer();
    if (!motion) {
        SwitchToSeasonSelect();
        return;
    }
    // The first play asks how to steer before the tutorial race.
    if (career::PlayerData::trainingRaces > 0 && controlsPopup) {
        controlsPopup->Toggle(true);
        return;
    }
    // Reached when no training races remain, which leads to season select, or when some remain but
    // no chooser is set, which starts the tutorial without asking.
    ControlsChosen();
}

void MenuController::ControlsChosen() {
    if (controlsPopup) {
        controlsPopup->Toggle(false);
    }
    if (career::PlayerData::trainingRaces > 0) {
        TutorialStart();
    } else {
        SwitchToSeasonSelect();
    }
}

void MenuController::ControlsCancelled() {
    if (controlsPopup) {
        controlsPopup->Toggle(false);
    }
}

// The order matters: the back handlers go first so a press cannot leave during the start, then the
// tutorial race is set up, because the loading routine reads it, and the curtain is called in
// before loading begins.
void MenuController::TutorialStart() {
    StopBackEvents();
    RemoveBackHandler(BackHandler::Title);
    SeasonSelectPane::wasTutorial = true;
    StageRaceSetup::TutorialRace();
    if (Loader::instance != nullptr) {
        Loader::instance->CurtainInForTutorial();
    }
    StartLoadingGame();
}

void MenuController::StartLoadingGame() {
    if (AudioControl::instance != nullptr) {
        AudioControl::instance->StopMusic();
    }
    // The choice is copied from the pane into a static, which does not depend on the pane staying
    // alive.
    if (SeasonSelectPane::instance != nullptr) {
        SeasonSelectPane::selSeNum = SeasonSelectPane::instance->selectedSeasonNum;
    }
    LoadGame();
}

void MenuController::LoadGame() {
    ComponentScheduler::StartRoutine(*this, CS_ROUTINE(MenuController::LoadGameRoutine));
}

engine::Routine MenuController::LoadGameRoutine() {
    // Without race data or a track there is no scene to load, so the routine ends and the menus
    // stay up.
    if (!setup::Global::raceData || !setup::Global::raceData->trackInfo) {
        co_return;
    }
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
    const auto operation = engine::SceneManager::LoadSceneAsync(
        setup::Global::raceData->trackInfo->GetTrackLevelName());
    // Checks once per frame until the load is done. A null operation ends the loop at once.
    while (operation && !operation->isDone()) {
        co_await engine::NextFrame{};
    }
}

void MenuController::OptionsAction() {
    if (engine::GameObject* page = optionsPage.get()) {
        // The state is read before it is flipped, so options are saved only on closing: an open
        // page gives closing = true, is hidden and then saved, while a closed page is just shown.
        const bool closing = page->activeSelf();
        page->SetActive(!closing);
        if (closing) {
            career::Options::Save();
        }
    }
}

void MenuController::CreditsAction() {
    if (engine::GameObject* page = creditsPage.get()) {
        page->SetActive(!page->activeSelf());
    }
}

bool MenuController::OlderMenusLive() const {
    return ActiveScreen(menuOld);
}

void MenuController::UseOlderMenus() {
    if (OptionsPane::instance != nullptr) {
        OptionsPane::instance->CloseAtOnce();
    }
    StopBackEvents();
    RemoveBackHandler(BackHandler::Title);
    MenuMotion::Show(menuNew.get(), false);
    MenuMotion::Show(menuOld.get(), true);
    // The main pane is skipped because it is switched on just below; any other open pane has to
    // close, or two would be up together.
    if (Pane* current = currentPane_.get(); current != nullptr && current != mainPane.get()) {
        current->Toggle(false);
    }
    // Resets whatever pane was current, including one that UseCurrentMenus closed but left
    // recorded here.
    currentPane_ = mainPane;
    if (mainPane) {
        mainPane->Toggle(true);
    }
}

void MenuController::UseCurrentMenus() {
    if (Pane* current = currentPane_.get()) {
        current->Toggle(false);
    }
    MenuMotion::Show(optionsPage.get(), false);
    MenuMotion::Show(creditsPage.get(), false);
    MenuMotion::Show(menuOld.get(), false);
    MenuMotion::Show(menuNew.get(), true);
    // Each career screen is hidden by hand because any of them may have been up when the older set
    // took over; the title is then the single screen shown, and its handler the single one of the
    // four left on.
    MenuMotion::Show(seasonSelect.get(), false);
    MenuMotion::Show(stageSelect.get(), false);
    MenuMotion::Show(carSelect.get(), false);
    MenuMotion::Show(gameUpBar.get(), false);
    MenuMotion::Show(mainScreen.get(), true);
    StopBackEvents();
    AddBackHandler(BackHandler::Title);
}

void MenuController::ExitGame() {
    engine::Application::Quit();
}

// The current and older sets have an overlay each, and the choice is made at the moment of asking.
void MenuController::ShowExitOverlay() {
    MenuMotion::Show(OlderMenusLive() ? exitOverlay.get() : exitOverlayNew.get(), true);
}

void MenuController::CancelExitGame() {
    MenuMotion::Show(exitOverlayNew.get(), false);
}

void MenuController::CancelExitAction() {
    MenuMotion::Show(exitOverlay.get(), false);
}

void MenuController::GameServicesAction() {
    PopupGPS::Show();
}

void MenuController::GameServicesDenied() {
    MenuMotion::Show(gcDeniedPopup.get(), true);
}

}  // namespace menus
