/*
 * Runs the start-up and the curtain around races on one object that outlives scene changes. Awake
 * prepares the player's state, Start launches Load, and Load ends in AfterCache, which hands the
 * screen to the menus. The object is then inactive until CurtainInForRace, CurtainInForTutorial or
 * ShowForRestart brings it back; AskForTap and FadeOut lead from there into the race, or
 * TutorialLoaded does so without a tap. Tweens and scheduled tasks join the steps, so the three
 * methods that bring it back first stop tweens left on the loader.
 */
#include "menus/Loader.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/Device.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/TouchLock.h"
#include "hud/PrizeCondition.h"
#include "menus/LoadingBar.h"
#include "menus/LoadingWindow.h"
#include "menus/MenuController.h"
#include "menus/MenuMotion.h"
#include "menus/PrivacyNotice.h"
#include "menus/SeasonSelectPane.h"
#include "race/GameController.h"
#include "services/ads/AdManager.h"
#include "services/info/PrivacyPolicy.h"
#include "setup/Global.h"

namespace menus {

namespace {

// The alpha a part of the planes or a panel fades to: the "Overlay" parts stay see-through.
float AlphaFor(const engine::RendererComponent& part, float overlayAlpha) {
    // A part tagged "Overlay" must not be faded to 1, or it would hide what lies behind it.
    return part.CompareTag("Overlay") ? overlayAlpha : 1.0f;
}

// Every part below the object shown at full strength again (after a fade-out of the loader).
void Opaque(engine::GameObject* object) {
    if (object == nullptr) {
        return;
    }
    object->SetActive(true);
    for (auto* part : object->GetComponentsInChildren<engine::RendererComponent>(true)) {
        part->SetAlpha(1.0f);
    }
}

}  // namespace

// Tasks are found by name: AfterCache passes "SlideInMain" to its tween as a string, so renaming a
// method means changing its entry here too.
Loader::Loader() {
    RegisterRoutine("Load", [this] { return Load(); });
    RegisterAction("SlideInMain", [this] { SlideInMain(); });
    RegisterAction("DisableLoaderAndStartGame", [this] { DisableLoaderAndStartGame(); });
    RegisterAction("StartTutorial", [this] { StartTutorial(); });
    RegisterAction("Deactivate", [this] { Deactivate(); });
}

void Loader::ResetState() {
    instance = nullptr;
    adNetwork = nullptr;
    launchCount = 0;
    loaderDone = false;
}

void Loader::Awake() {
    if (instance != nullptr && instance != this) {
        // The first loader of the process is the one.
        engine::Destroy(&gameObject());
        return;
    }
    ads::AdManager::Instance()->Init(adNetwork);
    // The lambda holds a bare pointer to this loader; passing the owner as well lets OnDestroy
    // remove it.
    info::PrivacyPolicy::onClosed.Add([this](bool) { privacyClosed = true; }, this);
    // A missing key reads as 0, so the first launch is stored as 1.
    launchCount = engine::PlayerPrefs::GetInt(kLaunchCountKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kLaunchCountKey, launchCount);
    instance = this;
    race::RaceCurtain::instance = this;
    if (bar) {
        bar->Init();
        bar->SetProgress(0.1f);
    }
    setup::Global::Init();
    if (bar) {
        bar->SetProgress(0.2f);
    }
    engine::DontDestroyOnLoad(&gameObject());
    // Read after Global::Init, which loads the player's state; any earlier the count of training
    // races would not be the saved one.
    const bool training = career::PlayerData::trainingRaces > 0;
    if (training) {
        launchCount = 1;
        engine::PlayerPrefs::SetInt(kLaunchCountKey, launchCount);
    }
    engine::PlayerPrefs::Save();
    // Without a start-up both finished flags are set here, as neither Load nor SlideInMain will
    // run to set them, and the back button is left alone.
    if (!runStartUp) {
        loaderLoaded = true;
        loaderDone = true;
        MenuMotion::Show(startupPanel.get(), false);
        gameObject().SetActive(false);
        return;
    }
    MenuMotion::Show(tutorial.get(), training);
    MenuMotion::Show(beforeTutorialLabel.get(), training);
    MenuMotion::Show(afterTutorialLabel.get(), false);
    MenuMotion::Show(tapToContinue.get(), false);
    EscapeButtonHandler::Register(this);
    // Remembers that the back button is held, so that AfterCache and OnDestroy together give it up
    // once.
    registered_ = true;
}

void Loader::Start() {
    if (runStartUp) {
        ComponentScheduler::StartRoutine(*this, CS_ROUTINE(Loader::Load));
    }
}

// Also runs for a duplicate that Awake destroyed, so both instance pointers are cleared only if
// they name this very loader.
void Loader::OnDestroy() {
    info::PrivacyPolicy::onClosed.RemoveOwner(this);
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
    if (instance == this) {
        instance = nullptr;
    }
    if (race::RaceCurtain::instance == this) {
        race::RaceCurtain::instance = nullptr;
    }
}

engine::Routine Loader::Load() {
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
    const auto operation = engine::SceneManager::LoadSceneAsync(kMenuScene);
    // A load that could not be begun gives no operation and skips the wait. Otherwise a load half
    // done puts the bar at 0.2 + 0.6 * 0.5 = 0.5.
    while (operation && !operation->isDone()) {
        if (bar) {
            bar->SetProgress(0.2f + 0.6f * operation->progress());
        }
        co_await engine::NextFrame{};
    }
    if (bar) {
        bar->SetProgress(0.8f);
    }
    // A first launch's notice is answered before anything starts under it.
    while (privacyPolicy && privacyPolicy->IsOpen()) {
        co_await engine::NextFrame{};
    }
    // Before a training race the advertisement is skipped, both the wait and the showing.
    if (career::PlayerData::trainingRaces > 0) {
        AfterCache();
        co_return;
    }
    // WaitForInterstitialCache: online, the entry advertisement gets its time to load.
    ads::AdManager* ads = ads::AdManager::Instance();
    float t = adLoadTimeout;
    if (Device::IsConnected()) {
        while (!ads->IsEntryInterstitialCached() && t > 0.0f) {
            // Real time, so a slowed or stopped game clock cannot stretch the wait.
            t -= engine::Time::unscaledDeltaTime();
            if (bar) {
                // With a timeout of 5 and 2.5 s left the bar stands at 1 - 0.2 * 0.5 = 0.9. The
                // last frame can take t below 0; the clamp keeps the bar from passing 1.
                bar->SetProgress(1.0f - 0.2f * std::max(t, 0.0f) / adLoadTimeout);
            }
            co_await engine::NextFrame{};
        }
    }
    // AfterCache has to run once: through the callback if the advertisement is shown, or directly
    // when the call returns false.
    if (!ads->TryShowEntry([this] { AfterCache(); })) {
        AfterCache();
    }
}

void Loader::AfterCache() {
    if (bar) {
        bar->SetProgress(1.0f);
    }
    HideLoader();
    if (engine::GameObject* panel = spinner.get()) {
        glm::vec3 to = panel->transform().localPosition();
        // Only x changes; the panel keeps its height and depth during the slide.
        to.x = kSpinnerGoneX;
        engine::Tween::MoveTo(*panel, to, loadingAnimationTime,
                              {.ease = engine::EaseType::InCubic,
                               .onCompleteTarget = this,
                               .onComplete = "SlideInMain"});
    } else {
        // With no panel there is no tween to report its end, so the step is taken directly. The
        // loader is then already inactive while the lines below finish the hand-over.
        SlideInMain();
    }
    MenuMotion::Show(loadingPlanes.get(), false);
    // The loader lets go of the back button before the menu controller takes it.
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
    if (MenuController* menu = MenuController::instance) {
        menu->RegisterWithBackButton();
    }
    // With a panel this turns true while the slide still runs; loaderLoaded follows only in
    // SlideInMain.
    loaderDone = true;
    if (ads::AdManager* ads = ads::AdManager::TryInstance(); ads != nullptr && ads->initialized()) {
        ads->MarkLoaderFinished();
    }
}

void Loader::SlideInMain() {
    loaderLoaded = true;
    Deactivate();
}

// Shared end of the start-up and of the tutorial's curtain: besides hiding the loader it puts away
// the prize conditions and releases the touch lock, so menus or race can take touches.
void Loader::Deactivate() {
    gameObject().SetActive(false);
    if (hud::PrizeCondition* prizes = hud::PrizeCondition::instance) {
        prizes->gameObject().SetActive(false);
    }
    MenuMotion::Show(startupPanel.get(), false);
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(false);
    }
}

void Loader::ShowLoader() {
    for (const auto& object : loaderObjects) {
        if (object) {
            engine::Tween::FadeTo(*object, 1.0f, loadingAnimationTime);
        }
    }
}

void Loader::HideLoader() {
    for (const auto& object : loaderObjects) {
        if (object) {
            engine::Tween::FadeTo(*object, 0.0f, loadingAnimationTime);
        }
    }
}

// Brings the planes to their closed look, at once for zero or negative seconds, otherwise by tween
// from whatever alpha they have now.
void Loader::FadePlanes(float seconds) {
    engine::GameObject* planes = loadingPlanes.get();
    if (planes == nullptr) {
        return;
    }
    planes->SetActive(true);
    for (auto* part : planes->GetComponentsInChildren<engine::RendererComponent>(true)) {
        const float alpha = AlphaFor(*part, kPlanesOverlayAlpha);
        if (seconds <= 0.0f) {
            part->SetAlpha(alpha);
        } else {
            // The loop already visits the child parts. A tween that included children would pull
            // "Overlay" parts below a plain one towards its alpha of 1.
            engine::Tween::FadeTo(part->gameObject(), alpha, seconds, {.includeChildren = false});
        }
    }
}

void Loader::ShowLoadingPlanes(float time, bool instantShowPlanes) {
    // A time of 0 stands for the default of half a slide, not for an instant change; that takes
    // instantShowPlanes. RestartFadeIn relies on this by passing 0.
    if (time == 0.0f && !instantShowPlanes) {
        time = SeasonSelectPane::moveTime * 0.5f;
    }
    MenuMotion::Show(tapToContinue.get(), false);
    FadePlanes(instantShowPlanes ? 0.0f : time);
}

void Loader::RestartFadeIn(bool instantShowPlanes) {
    ShowLoadingPlanes(0.0f, instantShowPlanes);
    if (hud::PrizeCondition* prizes = hud::PrizeCondition::instance) {
        prizes->Show();
    }
}

void Loader::ResetLoadingPlanes() {
    if (engine::GameObject* planes = loadingPlanes.get()) {
        for (auto* part : planes->GetComponentsInChildren<engine::RendererComponent>(true)) {
            // "Overlay" parts keep their alpha; the others become transparent, ready to be faded
            // in.
            if (!part->CompareTag("Overlay")) {
                part->SetAlpha(0.0f);
            }
        }
    }
}

void Loader::FadeOut() {
    if (boxCollider) {
        // Switched off before the fade, so WaitsForTap turns false at the first tap and not only
        // when the loader has gone.
        boxCollider->SetEnabled(false);
    }
    const float moveTime = SeasonSelectPane::moveTime;
    engine::Tween::FadeTo(gameObject(), 0.0f, moveTime);
    // Either task comes due as the fade ends and hides the loader before it starts the race.
    if (career::PlayerData::trainingRaces <= 0) {
        ComponentScheduler::Schedule(*this, CS_TASK(Loader::DisableLoaderAndStartGame), moveTime);
    } else {
        ComponentScheduler::Schedule(*this, CS_TASK(Loader::StartTutorial), moveTime);
    }
}

void Loader::DisableLoaderAndStartGame() {
    gameObject().SetActive(false);
    // With no race present the loader is still hidden, and nothing is started.
    if (race::GameController* race = race::GameController::instance) {
        race->StartCountdown();
    }
}

void Loader::StartTutorial() {
    gameObject().SetActive(false);
    if (race::GameController* race = race::GameController::instance) {
        race->StartRaceWithDelay();
    }
}

void Loader::EscapeButtonAction() {
    // During start-up the back button closes the privacy notice if it is open, and never quits
    // the game.
    if (privacyPolicy && privacyPolicy->IsOpen()) {
        privacyPolicy->Close();
    }
}

void Loader::SetGameLoadingLabel(int index, std::string text) {
    // An index outside 0 to 2 is ignored, as is a label the scene left unset.
    if (index >= 0 && index < static_cast<int>(gameLoadingLabels.size())) {
        if (engine::TextMesh* label = gameLoadingLabels[static_cast<size_t>(index)].get()) {
            label->SetText(std::move(text));
        }
    }
}

void Loader::DisableTouchBlocker() {
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
}

void Loader::PlaceSpinner(float x) {
    if (engine::GameObject* panel = spinner.get()) {
        glm::vec3 at = panel->transform().localPosition();
        at.x = x;
        panel->transform().SetLocalPosition(at);
    }
}

void Loader::FadeLabelsIn(float delay, float seconds) {
    for (const auto& label : gameLoadingLabels) {
        if (engine::TextMesh* text = label.get()) {
            // White first, then the alpha, so that the new colour cannot undo the transparent
            // start.
            text->color = engine::Color::White();
            text->SetAlpha(0.0f);
            engine::Tween::FadeTo(text->gameObject(), 1.0f, seconds,
                                  {.delaySeconds = delay, .includeChildren = false});
        }
    }
}

// With a moveTime of 0.4 the panel slides from 0 to 0.4 s, while its parts and the labels fade in
// from 0.2 to 0.6 s, so they reach full strength after the panel has stopped.
void Loader::CurtainInForRace(float moveTime) {
    gameObject().SetActive(true);
    // A fade left from the last time the loader was lifted would otherwise go on hiding it.
    engine::Tween::Stop(gameObject());
    MenuMotion::Show(startupPanel.get(), false);
    MenuMotion::Show(tapToContinue.get(), false);
    MenuMotion::Show(gameLoadingLabelsParent.get(), true);
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    // Nothing of the planes yet: they close two slide times from now.
    if (engine::GameObject* planes = loadingPlanes.get()) {
        planes->SetActive(false);
    }
    if (engine::GameObject* panel = spinner.get()) {
        // Parked at its starting x first, since the start-up slide or an earlier race left the
        // panel elsewhere.
        PlaceSpinner(kSpinnerParkX);
        glm::vec3 to = panel->transform().localPosition();
        to.x = Device::ScreenAspect() == ScreenRatio::Ratio43 ? kSpinnerX43 : kSpinnerX;
        engine::Tween::MoveTo(*panel, to, moveTime, {.ease = engine::EaseType::InCubic});
        for (auto* part : panel->GetComponentsInChildren<engine::RendererComponent>(true)) {
            part->SetAlpha(0.0f);
            engine::Tween::FadeTo(part->gameObject(), 1.0f, moveTime,
                                  {.delaySeconds = moveTime / 2.0f, .includeChildren = false});
        }
    }
    FadeLabelsIn(moveTime / 2.0f, moveTime);
    // What each cup of the stage needs, beside the panel.
    if (hud::PrizeCondition* prizes = hud::PrizeCondition::instance) {
        prizes->Show();
    }
}

// Sets the end state directly, with no slide or fade: the panel is put in place, its parts are
// made opaque and the planes closed within this call.
void Loader::CurtainInForTutorial() {
    gameObject().SetActive(true);
    engine::Tween::Stop(gameObject());
    MenuMotion::Show(startupPanel.get(), false);
    MenuMotion::Show(tapToContinue.get(), false);
    MenuMotion::Show(gameLoadingLabelsParent.get(), false);
    // TutorialLoaded fades the whole loader, so switching the notice on is not enough; its alpha
    // must be restored too.
    Opaque(tutorial.get());
    Opaque(beforeTutorialLabel.get());
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    if (engine::GameObject* panel = spinner.get()) {
        PlaceSpinner(Device::ScreenAspect() == ScreenRatio::Ratio43 ? kSpinnerX43 : kSpinnerX);
        for (auto* part : panel->GetComponentsInChildren<engine::RendererComponent>(true)) {
            part->SetAlpha(1.0f);
        }
    }
    FadePlanes(0.0f);
}

void Loader::ShowLoadingPlanesAtOnce() {
    FadePlanes(0.0f);
}

void Loader::RaceSceneStarted() {
    // The flag is static, so it survives the change of scene and can be read when the menus
    // return.
    SeasonSelectPane::backFromGame = true;
}

// Swaps the panel's parts for the prompt over the same quarter second. Taps are accepted from the
// start, as the collider goes on before the prompt has faded in.
void Loader::AskForTap(race::GameController& /*race*/) {
    if (engine::GameObject* panel = spinner.get()) {
        for (auto* part : panel->GetComponentsInChildren<engine::RendererComponent>(true)) {
            engine::Tween::FadeTo(part->gameObject(), 0.0f, kTapFadeSeconds,
                                  {.includeChildren = false});
        }
    }
    if (boxCollider) {
        boxCollider->SetEnabled(true);
    }
    if (engine::GameObject* prompt = tapToContinue.get()) {
        prompt->SetActive(true);
        for (auto* part : prompt->GetComponentsInChildren<engine::RendererComponent>(true)) {
            if (auto* text = dynamic_cast<engine::TextMesh*>(part)) {
                text->color = engine::Color::White();
            }
            // Every part starts transparent, or a prompt left visible earlier would show at full
            // strength before the fade.
            part->SetAlpha(0.0f);
        }
        engine::Tween::FadeTo(*prompt, 1.0f, kTapFadeSeconds);
    }
}

void Loader::TutorialLoaded(race::GameController& race) {
    engine::Tween::FadeTo(gameObject(), 0.0f, loadingAnimationTime);
    // The race is started in this same call, so it gets under way beneath the fading curtain; the
    // loader is switched off only when the fade is over.
    ComponentScheduler::Schedule(*this, CS_TASK(Loader::Deactivate), loadingAnimationTime);
    race.StartRaceWithDelay();
}

void Loader::HideTutorialNotice() {
    MenuMotion::Show(tutorial.get(), false);
}

void Loader::ShowForRestart(bool instantShowPlanes) {
    if (boxCollider) {
        boxCollider->SetEnabled(false);
    }
    // Active before the tweens below are started on it and its parts.
    gameObject().SetActive(true);
    engine::Tween::Stop(gameObject());
    ShowLoader();
    if (engine::GameObject* panel = spinner.get()) {
        // AskForTap faded these parts out one by one, so they are brought back the same way.
        for (auto* part : panel->GetComponentsInChildren<engine::RendererComponent>(true)) {
            engine::Tween::FadeTo(part->gameObject(), 1.0f, loadingAnimationTime,
                                  {.includeChildren = false});
        }
    }
    RestartFadeIn(instantShowPlanes);
}

void Loader::ShowLoadingWindow() {
    if (LoadingWindow::instance != nullptr) {
        LoadingWindow::instance->Show();
    }
}

bool Loader::IsShowing() const {
    return gameObject().activeInHierarchy();
}

bool Loader::WaitsForTap() const {
    // The collider tells a waiting race from a curtain still loading: AskForTap enables it, while
    // FadeOut and the methods that bring the loader back disable it. If the prompt or the collider
    // is unset the answer is false.
    return IsShowing() && boxCollider && boxCollider->enabled() && tapToContinue &&
           tapToContinue->activeInHierarchy();
}

}  // namespace menus
