#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/IEscapeBackable.h"
#include "race/RaceCurtain.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class TextMesh;
}  // namespace engine

namespace sdk {
class AdNetwork;
}

namespace menus {

class LoadingBar;
class PrivacyNotice;

// The first thing the game shows, and the curtain over every change into and out of a race.
// It lives in the first scene and is kept across every later scene change.
//
// Start-up: the ad manager is started on adNetwork, the launch is counted ("LaunchCnt",
// pinned at 1 while training races remain), the player's state is loaded (Global::Init) with
// the bar at 0.1 and then 0.2, and the menu scene "Main" loads in the background at low
// priority while the bar follows the load from 0.2 to 0.8. A privacy notice still open (a
// first launch) is waited for: the game goes on once the player has closed it, so nothing
// starts under it. Then, unless a training race comes next, the entry advertisement is given
// up to adLoadTimeout seconds of real time to load, online only, while the bar fills from 0.8
// to 1; the ad manager shows it or not, and the hand-over follows when it closes or at once.
// Hand-over: the loader fades and its panel slides off to the left (or the tutorial race
// starts), the back button goes to the menu controller, and the ad manager hears that the
// loader is done.
//
// Race entry: the car screen brings the panel in with the stage's labels, then the loading
// planes close over the menus and the track loads. When the race is ready the loader asks for
// the player's tap (the panel's emblems fade, "tap to continue" fades in); the tap fades the
// loader out over moveTime and starts the countdown (a training race starts with its help).
// A training race is ready without a tap: the loader lifts and starts it. A restart brings the
// loader back over the reload.
class Loader : public engine::Component, public race::RaceCurtain, public IEscapeBackable {
public:
    static constexpr const char* kLaunchCountKey = "LaunchCnt";
    static constexpr const char* kMenuScene = "Main";
    static constexpr float kTapFadeSeconds = 0.25f;
    static constexpr float kSpinnerGoneX = -640.0f;
    static constexpr float kSpinnerParkX = 925.0f;
    static constexpr float kSpinnerX = 413.0f;
    static constexpr float kSpinnerX43 = 345.0f;
    // Alpha of the parts tagged "Overlay": the loading planes and the prize conditions.
    static constexpr float kPlanesOverlayAlpha = 191.0f / 255.0f;

    static inline Loader* instance = nullptr;
    // The network the ad manager's placements run on (none: the ads answer without one).
    static inline sdk::AdNetwork* adNetwork = nullptr;
    static inline int launchCount = 0;
    // The start-up sequence has finished (the menu controller asks when it starts).
    static inline bool loaderDone = false;

    // Scene settings.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> spinner;
    std::vector<engine::Ref<engine::GameObject>> loaderObjects;
    engine::Ref<engine::GameObject> loadingPlanes;
    engine::Ref<engine::GameObject> gameLoadingLabelsParent;
    std::array<engine::Ref<engine::TextMesh>, 3> gameLoadingLabels;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> beforeTutorialLabel;
    engine::Ref<engine::GameObject> afterTutorialLabel;
    engine::Ref<LoadingBar> bar;
    engine::Ref<engine::GameObject> tapToContinue;
    engine::Ref<engine::Collider> boxCollider;
    // What the start-up shows and the race entry does not: the game's name, the bar.
    engine::Ref<engine::GameObject> startupPanel;
    // The privacy notice of a first launch; it removes itself once closed.
    engine::Ref<PrivacyNotice> privacyPolicy;

    // False for a run that reached the menus without a start-up (straight into a race from the
    // command line): the loader is then finished from the start and waits for a race.
    bool runStartUp = true;
    float loadingAnimationTime = 0.35f;
    // Longest wait for the entry advertisement, seconds of real time.
    float adLoadTimeout = 5.0f;
    // The privacy notice has been closed (or there was none to close).
    bool privacyClosed = false;
    // The start-up sequence has handed the screen to the menus.
    bool loaderLoaded = false;

    Loader();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine Load();
    void AfterCache();
    void SlideInMain();

    void ShowLoader();
    void HideLoader();
    void ShowLoadingPlanes(float time, bool instantShowPlanes);
    void RestartFadeIn(bool instantShowPlanes);
    void ResetLoadingPlanes();
    // The tap: the loader fades out, then the race starts.
    void FadeOut();
    void DisableLoaderAndStartGame();
    void StartTutorial();
    void EscapeButtonAction() override;

    // What the menus ask of it.
    void SetGameLoadingLabel(int index, std::string text);
    // The menus take touches again (the loader's tap area stops blocking them).
    void DisableTouchBlocker();
    // The car screen's departure: the panel slides in with the labels over moveTime.
    void CurtainInForRace(float moveTime);
    // The tutorial's departure from the title: the loader comes down with its tutorial notice.
    void CurtainInForTutorial();
    // The planes close at once over the menus.
    void ShowLoadingPlanesAtOnce();

    // race::RaceCurtain
    void RaceSceneStarted() override;
    void AskForTap(race::GameController& race) override;
    void TutorialLoaded(race::GameController& race) override;
    void HideTutorialNotice() override;
    void ShowForRestart(bool instantShowPlanes) override;
    void ShowLoadingWindow() override;
    bool IsShowing() const override;
    // A ready race waits behind the curtain for the player's tap.
    bool WaitsForTap() const;

    // The process-wide state of a fresh start (tests).
    static void ResetState();

private:
    void Deactivate();
    void FadePlanes(float seconds);
    void FadeLabelsIn(float delay, float seconds);
    void PlaceSpinner(float x);

    bool registered_ = false;
};

}  // namespace menus
