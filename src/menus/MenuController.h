#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/EventDelegate.h"
#include "foundation/IEscapeBackable.h"

namespace engine {
class GameObject;
}

namespace menus {

class CarSelectPane;
class Pane;
class PopupControls;
class PopupGPS;
class TrackSelectPane;

// The menu scene's controller: the path from the title to a race.
//
// It switches between the screens (title, season, stage and car select, the older panes),
// keeps the one back action of the screen shown (backEvent: every screen change takes the
// handler of the screen left off and puts the one of the screen entered on, so at most one of
// the screens' handlers, or an overlay's own, is subscribed), starts the tutorial race, and
// loads the track scene of the race the career's screens wrote (StageRaceSetup).
//
// Navigation of the current screens (timed calls in game-clock seconds):
//   title --play--> the steering chooser on the first play, then the tutorial race while
//                   training races remain; else season select
//   season --item, after its tap pulse--> stage select (SwitchToStageSelect after 0 s)
//   stage  --item, after its tap pulse--> car select (SwitchToCarSelectNew after 0 s)
//   car    --item, after its tap pulse--> the race loads behind the curtain
//   stage  --back--> season select (SeasonSelectPaneSlideFromBack after 0.15 s)
//   car    --back--> stage select (SlideStagePane after 0.3 s); an open popup of the car
//                    screen is closed instead; nothing while the garage or options cover it
//   season --back--> the title; title --back--> the leave-the-game question
// A player back from a race that was not the tutorial lands on stage select at the last tier
// (the season and stage panes do that when the scene starts).
//
// The menus run the game clock at 1.5 times real time, at 30 frames per second.
class MenuController : public engine::Component, public IEscapeBackable {
public:
    static constexpr float kTimeScale = 1.5f;
    static constexpr int kTargetFrameRate = 30;
    static constexpr float kSlideStagePaneDelay = 0.3f;
    static constexpr float kSeasonFromBackDelay = 0.15f;

    // The back handlers of the screens.
    enum class BackHandler { Title, SeasonSelect, StageSelect, CarSelect };

    static inline MenuController* instance = nullptr;
    // The back action of the screen shown.
    static inline EventDelegate<> backEvent;

    // Scene settings.
    engine::Ref<engine::GameObject> optionsPage;
    engine::Ref<engine::GameObject> creditsPage;
    engine::Ref<engine::GameObject> exitOverlay;
    engine::Ref<engine::GameObject> exitOverlayNew;
    engine::Ref<Pane> mainPane;
    engine::Ref<CarSelectPane> carSelectPane;
    engine::Ref<TrackSelectPane> trackSelectPane;
    engine::Ref<engine::GameObject> gcDeniedPopup;
    engine::Ref<engine::GameObject> noNetPopup;
    engine::Ref<PopupControls> controlsPopup;
    engine::Ref<PopupGPS> gpsPopup;
    engine::Ref<engine::GameObject> menuOld;
    engine::Ref<engine::GameObject> menuNew;
    engine::Ref<engine::GameObject> mainScreen;
    engine::Ref<engine::GameObject> seasonSelect;
    engine::Ref<engine::GameObject> stageSelect;
    engine::Ref<engine::GameObject> carSelect;
    // The career screens' shared top bar (not on the title).
    engine::Ref<engine::GameObject> gameUpBar;
    // Screens hidden when the scene starts (the garage, the options, the popups).
    std::vector<engine::Ref<engine::GameObject>> hiddenAtStart;

    MenuController();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Back();
    void EscapeButtonAction() override;
    // Takes the screens' handlers off the back action (before an overlay or a race start
    // puts its own on).
    void StopBackEvents();
    void AddBackHandler(BackHandler handler);
    void RemoveBackHandler(BackHandler handler);
    bool HasBackHandler(BackHandler handler) const;

    void BackFromTitle();
    void BackFromSeasonSelect();
    void BackFromStageSelect();
    void BackFromCarSelect();
    void SeasonSelectPaneSlideFromBack();
    void SlideStagePane();
    void SwitchToSeasonSelect();
    void SwitchToStageSelect();
    void PrepareStageSelectToSlide();
    void SwitchToCarSelectNew();
    void PrepareCarSelectToSlide();
    void ContinueFromCarSelect();
    void BackFromTrackSelect();
    void ContinueFromTrackSelect();
    void SwitchToPane(Pane* next);
    // Starts a chosen race now, or first asks (once a run, while offline) whether to race
    // without a network: the warning's continue then starts it (RaceWithoutNetwork), its
    // cancel calls the race off (CancelRaceStart).
    void StartRaceWhenAllowed(std::function<void()> start, std::function<void()> cancel);
    void RaceWithoutNetwork();
    void CancelRaceStart();

    void PlayAction();
    void ControlsChosen();
    void ControlsCancelled();
    void TutorialStart();
    void StartLoadingGame();
    void LoadGame();

    // The older screens' options and credits pages.
    void OptionsAction();
    void CreditsAction();
    // Switches between the current screens and the older panes.
    void UseOlderMenus();
    void UseCurrentMenus();
    void ExitGame();
    void CancelExitGame();
    void CancelExitAction();
    void ShowExitOverlay();
    // The title's game-services button, and the sign-in's refusal.
    void GameServicesAction();
    void GameServicesDenied();
    // Takes the back button from the loader (at once when the loader has finished).
    void RegisterWithBackButton();

    // The track-load waiting routine.
    engine::Routine LoadGameRoutine();

    // Whether the older panes are the live set.
    bool OlderMenusLive() const;

private:
    SubscriptionId& IdOf(BackHandler handler);
    void ShowTitle();

    SubscriptionId titleBack_ = kNoSubscription;
    SubscriptionId seasonBack_ = kNoSubscription;
    SubscriptionId stageBack_ = kNoSubscription;
    SubscriptionId carBack_ = kNoSubscription;
    engine::Ref<Pane> currentPane_;
    std::function<void()> pendingRace_;
    std::function<void()> pendingCancel_;
    bool registered_ = false;
};

}  // namespace menus
