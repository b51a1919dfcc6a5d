/*
 * Runs a curtain's two fades as routines that exclude each other, since both write the same
 * material colour. A fade-in leaves the dots ticking and then runs the stored action once; a
 * fade-out stops the dots and switches renderer and collider off at its end. The post-race hint
 * travels beside the fades: the training event shows it, the menu variant adds a button to the
 * curtain, and that button's action undoes the menu variant's changes. The static entry points act
 * on the instance that Awake registered.
 */
#include "menus/LoadingOverlay.h"
#include "menus/MenuMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "foundation/Button.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/TouchLock.h"
#include "hud/UIControl.h"

namespace menus {

// The button made in EnablePostTrialRaceHintMenu finds its action by the string registered here,
// so the two spellings must stay in step.
LoadingOverlay::LoadingOverlay() {
    RegisterAction("AnimDots", [this] { AnimDots(); });
    RegisterAction("ClosePostTrialRaceHint", [this] { ClosePostTrialRaceHint(); });
    RegisterRoutine("FadeInRoutine", [this] { return FadeInRoutine(); });
    RegisterRoutine("FadeOutRoutine", [this] { return FadeOutRoutine(); });
}

void LoadingOverlay::Awake() {
    instance = this;
    subscription_ = hud::UIControl::TrainingRaceLeftEvent.Add(
        [this] {
            FadeInInstance();
            EnablePostTrialRaceHint();
        },
        this);
    // Whatever the scene was saved with, the overlay starts hidden and its collider takes no
    // touches until a fade-in or the menu hint enables it.
    MenuMotion::Show(hint.get(), false);
    MenuMotion::Show(hintTutorialPostRace.get(), false);
    for (const auto& dot : dots) {
        MenuMotion::Show(dot.get(), false);
    }
    if (loadingRenderer) {
        loadingRenderer->SetEnabled(false);
    }
    if (loadingCollider) {
        loadingCollider->SetEnabled(false);
    }
}

void LoadingOverlay::OnDestroy() {
    hud::UIControl::TrainingRaceLeftEvent.Remove(subscription_);
    // A newer overlay may have taken over the pointer in its own Awake; only the current holder
    // clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void LoadingOverlay::FadeIn(std::function<void()> actionAfter) {
    // Stored before the fade starts, so a new call replaces an action that is still waiting.
    actionAfterFade = std::move(actionAfter);
    if (instance != nullptr) {
        instance->FadeInInstance();
    }
}

void LoadingOverlay::FadeOut() {
    if (instance != nullptr) {
        instance->FadeOutInstance();
    }
}

void LoadingOverlay::SetColor(engine::Color color) {
    if (loadingRenderer) {
        loadingRenderer->material()->SetColor(color);
    }
}

void LoadingOverlay::FadeInInstance() {
    if (loadingRenderer) {
        loadingRenderer->SetEnabled(true);
    }
    if (loadingCollider) {
        loadingCollider->SetEnabled(true);
    }
    // A fade-out still running would fight over the colour and, at its end, switch off the
    // renderer and collider enabled above.
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(LoadingOverlay::FadeOutRoutine));
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(LoadingOverlay::FadeInRoutine));
}

engine::Routine LoadingOverlay::FadeInRoutine() {
    SetColor(engine::Color::Clear());
    // r is the time left, so alpha is 1 - r / 0.3: 0 at the start, 0.5 when 0.15 s remain. The
    // loop can stop short of full alpha, which is why the exact colour is set after it.
    for (float r = kFadeSeconds; r > 0.0f; r -= engine::Time::deltaTime()) {
        SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f - r / kFadeSeconds));
        co_await engine::NextFrame{};
    }
    SetColor(engine::Color::Black());
    // Here the weight goes to black and shrinks with r: 1 gives black, 0.5 gives mid grey, and the
    // white set afterwards completes it.
    for (float r = kFadeSeconds; r > 0.0f; r -= engine::Time::deltaTime()) {
        SetColor(
            engine::Color::Lerp(engine::Color::White(), engine::Color::Black(), r / kFadeSeconds));
        co_await engine::NextFrame{};
    }
    SetColor(engine::Color::White());
    if (!dots.empty()) {
        ComponentScheduler::RescheduleRepeating(*this, CS_TASK(LoadingOverlay::AnimDots),
                                                kDotsFirst, kDotsEvery);
    }
    // The ordinary hint gives way to the post-race one, so the two do not appear together here.
    MenuMotion::Show(hint.get(), !showingPostRaceHint());
    if (actionAfterFade) {
        // Moved out and cleared before the call, so an action that starts another fade-in can
        // store its own follow-up without losing it, and the running function is not overwritten.
        auto action = std::move(actionAfterFade);
        actionAfterFade = nullptr;
        action();
    }
}

void LoadingOverlay::FadeOutInstance() {
    // A fade-in stopped here does not reach its last step, so its dots, hint and after-fade action
    // do not follow.
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(LoadingOverlay::FadeInRoutine));
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(LoadingOverlay::FadeOutRoutine));
}

engine::Routine LoadingOverlay::FadeOutRoutine() {
    SetColor(engine::Color::White());
    for (float r = kFadeSeconds; r > 0.0f; r -= engine::Time::deltaTime()) {
        SetColor(engine::Color::Lerp(engine::Color::White(), engine::Color::White().WithAlpha(0.0f),
                                     1.0f - r / kFadeSeconds));
        co_await engine::NextFrame{};
    }
    // The dots' timer goes first; a later tick would show them again. The post-race hint is not
    // hidden here but in ClosePostTrialRaceHint.
    ComponentScheduler::CancelScheduled(*this, CS_TASK(LoadingOverlay::AnimDots));
    for (const auto& dot : dots) {
        MenuMotion::Show(dot.get(), false);
    }
    MenuMotion::Show(hint.get(), false);
    if (loadingRenderer) {
        loadingRenderer->SetEnabled(false);
    }
    if (loadingCollider) {
        loadingCollider->SetEnabled(false);
    }
}

// With three dots the count runs 1, 2, 3, then 4 exceeds the size and becomes 0. Dots with an
// index below the count are shown, so a count of 2 lights the first two.
void LoadingOverlay::AnimDots() {
    ++visibleDotCount_;
    if (visibleDotCount_ > static_cast<int>(dots.size())) {
        visibleDotCount_ = 0;
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        MenuMotion::Show(dots[i].get(), static_cast<int>(i) < visibleDotCount_);
    }
}

void LoadingOverlay::EnablePostTrialRaceHint() {
    MenuMotion::Show(hintTutorialPostRace.get(), true);
}

bool LoadingOverlay::showingPostRaceHint() const {
    return hintTutorialPostRace && hintTutorialPostRace->activeSelf();
}

void LoadingOverlay::EnablePostTrialRaceHintMenu() {
    if (loadingCollider) {
        loadingCollider->SetEnabled(true);
        engine::GameObject& area = loadingCollider->gameObject();
        // Repeated calls reuse the button already on the collider's object, so one tap does not
        // close the hint twice.
        if (area.GetComponent<Button>() == nullptr) {
            auto* button = area.AddComponent<Button>();
            button->control = this;
            button->methodToCall = "ClosePostTrialRaceHint";
        }
    }
    MenuMotion::Show(hintTutorialPostRace.get(), true);
    if (loadingRenderer) {
        loadingRenderer->SetEnabled(true);
        if (loaderMat) {
            loadingRenderer->SetSharedMaterial(loaderMat);
        }
    }
    // Pausing and touches stay blocked until ClosePostTrialRaceHint sets both back; the two
    // methods must change together.
    EscapeButtonHandler::canShowPause = false;
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(true);
    }
}

void LoadingOverlay::ClosePostTrialRaceHint() {
    FadeOutInstance();
    MenuMotion::Show(hintTutorialPostRace.get(), false);
    if (loadingRenderer && originalLoaderMat) {
        loadingRenderer->SetSharedMaterial(originalLoaderMat);
    }
    if (loadingCollider) {
        // The button goes with the hint; left in place, a tap during a later loading screen would
        // run this close again.
        if (auto* button = loadingCollider->gameObject().GetComponent<Button>()) {
            engine::Destroy(button);
        }
    }
    EscapeButtonHandler::canShowPause = true;
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(false);
    }
}

}  // namespace menus
