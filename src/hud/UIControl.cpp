/*
 * Joins the race HUD's buttons, labels and overlays to the race controller. Init comes first: it
 * stores the controller and picks either the tutorial layout or the one of the game mode.
 * SetForRaceStarted then opens the car reset and the place label. At the finish,
 * SetForPlayerFinished fades in the finish text, and ShowResultOverlay follows a second later. The
 * pause menu stops the race through the time scale, which cancelling and confirming both set back
 * to kRaceTimeScale.
 */
#include "hud/UIControl.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EventExtensions.h"
#include "hud/FirstTimeHelp.h"
#include "hud/HelpController.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/SpeedDisplay.h"
#include "race/Countdown.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/RaceCurtain.h"
#include "race/Timer.h"
#include "race/WrongWayDisplay.h"
#include "race/modes/ModeRules.h"
#include "sdk/MyAdsManager.h"
#include "setup/Global.h"

namespace hud {

namespace {

// A label's panel is its parent object, so hiding the panel takes everything beside the label with
// it. Null for a missing label or one without a parent, which SetShown accepts.
engine::GameObject* PanelOf(const engine::Component* label) {
    if (label == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = label->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

engine::GameObject* PanelOf(const engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = object->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Switches the whole object the component sits on, not just the component.
void SetShown(engine::Component* label, bool shown) {
    if (label != nullptr) {
        label->gameObject().SetActive(shown);
    }
}

// Unwraps the Ref so that overload choice picks the component or the object version by T.
template <class T>
engine::GameObject* PanelOf(const engine::Ref<T>& label) {
    return PanelOf(label.get());
}

template <class T>
void SetShown(const engine::Ref<T>& object, bool shown) {
    SetShown(object.get(), shown);
}

void Flip(engine::GameObject* object) {
    if (object != nullptr) {
        object->SetActive(!object->activeSelf());
    }
}

}  // namespace

// Buttons reach these handlers by name, so a name changed here must change where the button is
// wired too; the results screen, for one, uses RaceAgainAction and BackToMenuAction.
UIControl::UIControl() {
    RegisterAction("MenuAction", [this] { MenuAction(); });
    RegisterAction("CancelExitAction", [this] { CancelExitAction(); });
    RegisterAction("ConfirmExitAction", [this] { ConfirmExitAction(); });
    RegisterAction("RaceAgainAction", [this] { RaceAgainAction(); });
    RegisterAction("AuxCamAction", [this] { AuxCamAction(); });
    RegisterAction("ResetCarAction", [this] { ResetCarAction(); });
    RegisterAction("MakeResetAvailable", [this] { MakeResetAvailable(); });
    RegisterAction("BackToMenuAction", [this] { BackToMenuAction(); });
    RegisterAction("HelpAction", [this] { HelpAction(); });
    // Both answers to the rating prompt load the main scene directly, without going through the
    // controller's QuitToMain.
    RegisterAction("RateLater", [this] { LoadMain(); });
    RegisterAction("RaterThanks", [this] { LoadMain(); });
    // Buttons of the scene that are wired but have nothing to do.
    RegisterAction("StopRecordingAction", [] {});
    RegisterAction("RestartSound", [] {});
    RegisterAction("BlinkTutorial", [this] { BlinkTutorial(); });
    RegisterAction("ShowPosition", [this] { ShowPosition(); });
    RegisterAction("ShowResultOverlay", [this] { ShowResultOverlay(); });
}

void UIControl::OnEnable() {
    EscapeButtonHandler::Register(this);
}

void UIControl::OnDisable() {
    EscapeButtonHandler::Deregister(this);
}

void UIControl::OnDestroy() {
    // Another HUD's Init may have taken over instance by now; its pointer must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIControl::Init(race::GameController& raceControl) {
    // Set here and not in the constructor, so instance refers to a HUD that has been given its
    // controller.
    instance = this;
    control = &raceControl;
    // The race clock writes the time label.
    if (race::Timer* timer = raceControl.timer ? raceControl.timer.get() : race::Timer::instance;
        timer != nullptr && timer->display == nullptr) {
        timer->display = timeDisplay;
        timer->UpdateDisplay();
    }
    if (countdown != nullptr) {
        countdown->Init();
    }
    // Training races return before SetUiForGameMode, so no panel of the mode is opened. Laps, time
    // and best lap are hidden instead, and isTutorial later makes RaceAgainAction leave the race.
    if (career::PlayerData::trainingRaces > 0) {
        isTutorial = true;
        if (raceFinishedOverlay != nullptr) {
            raceFinishedOverlay->SetForTutorial();
        }
        BlinkTutorial();
        SetShown(PanelOf(lapDisplay), false);
        SetShown(PanelOf(timeDisplay), false);
        SetShown(bestLapDisplay, false);
        return;
    }
    SetUiForGameMode();
}

void UIControl::BlinkTutorial() {
    // Counts calls, not full on-off cycles. With kTutorialBlinks at 6, calls 1 to 6 flip the
    // labels and book the next call a second later; call 7 leaves them visible and books nothing.
    const int blinked = tutorialBlinkedTimes++;
    if (blinked > kTutorialBlinks - 1) {
        SetShown(tutorialLabels, true);
        return;
    }
    Flip(tutorialLabels.get());
    ComponentScheduler::Schedule(*this, CS_TASK(UIControl::BlinkTutorial), 1.0f);
}

void UIControl::SetUiForGameMode() {
    using Display = race::ModeHud::Display;
    const race::ModeHud layout = race::ModeRules::For(setup::Global::gameMode).hud();
    for (race::ModeLabel label : layout.panels) {
        // King of the Hill's table is its own panel.
        engine::GameObject* object = ModeLabelObject(label);
        SetShown(label == race::ModeLabel::KothTable ? object : PanelOf(object), true);
    }
    // Keep leaves an object as the scene or an earlier step set it, so a mode has to state only
    // what it changes.
    const auto apply = [](engine::GameObject* object, Display display) {
        if (display != Display::Keep) {
            SetShown(object, display == Display::Show);
        }
    };
    apply(PanelOf(timeDisplay), layout.time);
    apply(PanelOf(lapDisplay), layout.laps);
    // The place label is switched itself, while time and laps are switched through their panels.
    apply(placeDisplay != nullptr ? &placeDisplay->gameObject() : nullptr, layout.place);
}

void UIControl::PlayCountdown() {
    if (countdown != nullptr) {
        countdown->Play();
    }
}

void UIControl::SetForRaceStarted() {
    resetAvailable = true;
    // A single car has no rivals to be placed against, so the label is left alone.
    if (setup::Global::raceData && setup::Global::raceData->carInfos.size() >= 2) {
        ComponentScheduler::Schedule(*this, CS_TASK(UIControl::ShowPosition), 0.0f);
    }
}

void UIControl::ShowPosition() {
    const auto& raceData = setup::Global::raceData;
    const bool desert = raceData && raceData->trackInfo &&
                        raceData->trackInfo->track == setup::TrackInfo::Track::Desert;
    // On the Desert track the label keeps its current state; it is not actively hidden here.
    if (!desert) {
        SetShown(placeDisplay, true);
    }
}

void UIControl::SetForPlayerFinished() {
    ShowRaceFinishedText();
    SetShown(placeDisplay, false);
    SetShown(timeDisplay, false);
}

// Runs a one-second sequence: the text fades in from 0 to 0.5 s, the other parts of raceFinished
// from 0.5 to 1 s, and the results overlay is due at 1 s. Changing one of these times means
// changing the others.
void UIControl::ShowRaceFinishedText() {
    SetShown(raceFinished, true);
    SetShown(raceFinishedText, true);
    std::vector<engine::RendererComponent*> parts;
    if (raceFinished != nullptr) {
        // The argument true takes in inactive children as well, so parts hidden at this moment are
        // also reset and faded.
        for (auto* part : raceFinished->GetComponentsInChildren<engine::RendererComponent>(true)) {
            // The text is faded on its own timeline.
            if (&part->gameObject() != raceFinishedText) {
                // Left in the list, the text would get a second fade and a second reset of its
                // alpha.
                parts.push_back(part);
            }
        }
    }
    // Alpha to 0 with the colour kept; the fades start from there.
    for (auto* part : parts) {
        part->SetAlpha(0.0f);
    }
    if (raceFinishedText != nullptr) {
        if (auto* text = raceFinishedText->GetComponent<engine::RendererComponent>()) {
            text->SetAlpha(0.0f);
        }
        // Children are excluded because each renderer under raceFinished gets a fade of its own
        // below.
        engine::Tween::FadeTo(*raceFinishedText, 1.0f, 0.5f, {.includeChildren = false});
    }
    for (auto* part : parts) {
        // Backdrops tagged "Overlay" stop at kOverlayAlpha instead of going to 1.
        const float alpha = part->CompareTag("Overlay") ? kOverlayAlpha : 1.0f;
        engine::Tween::FadeTo(part->gameObject(), alpha, 0.5f,
                              {.delaySeconds = 0.5f, .includeChildren = false});
    }
    ComponentScheduler::Schedule(*this, CS_TASK(UIControl::ShowResultOverlay), 1.0f);
}

// Fades the text alone over a quarter second; its object stays active.
void UIControl::HideRaceFinishedText() {
    if (raceFinishedText != nullptr) {
        engine::Tween::FadeTo(*raceFinishedText, 0.0f, 0.25f, {.includeChildren = false});
    }
}

// The race displays are cleared before the results screen opens, so none of them stays up next to
// it. It is booked by ShowRaceFinishedText and can also be called by name.
void UIControl::ShowResultOverlay() {
    HideRaceFinishedText();
    HideRaceDisplays();
    if (raceFinishedOverlay != nullptr) {
        raceFinishedOverlay->Toggle(true);
    }
}

// Hides laps and time by panel, which covers the time label that SetForPlayerFinished has already
// hidden alone. Labels the current mode does not use are included; hiding them again changes
// nothing.
void UIControl::HideRaceDisplays() {
    SetShown(PanelOf(lapDisplay), false);
    SetShown(PanelOf(timeDisplay), false);
    SetShown(bestLapDisplay, false);
    SetShown(placeDisplay, false);
    // The labels themselves: a mode's label may sit straight under the HUD's root.
    for (const race::ModeLabel label :
         {race::ModeLabel::DuelFirsts, race::ModeLabel::EnduranceMetres,
          race::ModeLabel::DominationPlayer, race::ModeLabel::DominationOpponent,
          race::ModeLabel::BestSpeedPass, race::ModeLabel::SurvivalMessage,
          race::ModeLabel::Findings, race::ModeLabel::KothTable}) {
        SetShown(ModeLabelObject(label), false);
    }
}

void UIControl::ResetForDuel() {
    if (raceFinishedOverlay != nullptr) {
        raceFinishedOverlay->ResetForDuel();
    }
}

void UIControl::ShowWrongWay() {
    if (wrongWayDisplay != nullptr) {
        wrongWayDisplay->Play();
    }
}

// Until this call the speed display has no drivetrain and skips its updates.
void UIControl::BindSpeed(engine::Drivetrain& playerDrivetrain) {
    if (speedDisplay != nullptr) {
        speedDisplay->Init(playerDrivetrain);
    }
}

void UIControl::ShowResult(const race::ResultLine& line) {
    if (raceFinishedOverlay != nullptr) {
        raceFinishedOverlay->SetFinished(line.place, line.name, line.isPlayer, line.totalTime,
                                         line.bestLapTime);
    }
}

void UIControl::StartPedalHelp() {
    // Pedal help belongs to the trial race only; other races pass through without effect.
    if (setup::Global::isTrialRace && helpController != nullptr) {
        helpController->Init();
        helpController->HelpPedalsStart();
    }
}

void UIControl::StartFirstTimeHelp() {
    if (firstTimeHelp != nullptr) {
        firstTimeHelp->Init();
    }
}

// Reads 0 when the HUD has no speed display, the same as a car that never moved.
int UIControl::AchievedMaxSpeed() const {
    return speedDisplay != nullptr ? speedDisplay->achievedMaxSpeed : 0;
}

// Maps a mode's label to its scene object. The result is null for a label the scene leaves unset,
// so callers pass it on to PanelOf or SetShown, which both take null.
engine::GameObject* UIControl::ModeLabelObject(race::ModeLabel label) const {
    switch (label) {
        case race::ModeLabel::DuelFirsts:
            return firstPassed_duel.get();
        case race::ModeLabel::EnduranceMetres:
            return metersStat_Endurance.get();
        case race::ModeLabel::DominationPlayer:
            return playerFirst_Domination.get();
        case race::ModeLabel::DominationOpponent:
            return oponentFirst_Domination.get();
        case race::ModeLabel::BestSpeedPass:
            return passSpeed_BestSpeed.get();
        case race::ModeLabel::SurvivalMessage:
            return eliminatedPlayer_Survival.get();
        case race::ModeLabel::Findings:
            return collected_Findings.get();
        case race::ModeLabel::KothTable:
            return points_Koth.get();
    }
    return nullptr;
}

size_t UIControl::KothRows() const {
    // The shorter list decides, so each row below the count has an entry in both: 4 names and 3
    // point labels give 3 rows.
    return std::min(playerName_Koth.size(), playerPoints_Koth.size());
}

engine::TextMesh* UIControl::KothNameLabel(size_t row) const {
    // A row past the end gives null instead of reading outside the list; an unset entry gives null
    // as well.
    return row < playerName_Koth.size() ? playerName_Koth[row].get() : nullptr;
}

engine::TextMesh* UIControl::KothPointsLabel(size_t row) const {
    return row < playerPoints_Koth.size() ? playerPoints_Koth[row].get() : nullptr;
}

void UIControl::CheckPauseMenuStatus() {
    if (exitOverlay != nullptr && exitOverlay->activeSelf()) {
        // Closing through the cancel action also starts the clock again, which hiding the overlay
        // alone would not do.
        CancelExitAction();
    }
}

// One key, three meanings, tried in order: leave from the results screen, close an open pause
// menu, or else open it. The results screen is tested first so that the key never opens a pause
// menu over it.
void UIControl::EscapeButtonAction() {
    if (raceFinishedOverlay != nullptr && raceFinishedOverlay->isShowing()) {
        // The time scale is global and not tied to this scene, so it is set back before leaving.
        engine::Time::SetTimeScale(kRaceTimeScale);
        if (control != nullptr) {
            control->QuitToMain();
        }
        return;
    }
    if (exitOverlay != nullptr && exitOverlay->activeSelf()) {
        engine::Time::SetTimeScale(kRaceTimeScale);
        CancelExitAction();
        return;
    }
    // Ignored before the start and while the curtain shows, when there is no running race to
    // pause.
    if (control != nullptr && control->raceStarted && !CurtainShowing()) {
        engine::Time::SetTimeScale(0.0f);
        MenuAction();
    }
}

bool UIControl::CurtainShowing() {
    // A scene without a curtain counts as uncovered.
    return race::RaceCurtain::instance != nullptr && race::RaceCurtain::instance->IsShowing();
}

void UIControl::LoadMain() {
    engine::SceneManager::LoadScene("Main");
}

void UIControl::MenuAction() {
    // The on-screen button arrives here without passing EscapeButtonAction, so the same conditions
    // are tested again.
    if (control == nullptr || !control->raceStarted || CurtainShowing()) {
        return;
    }
    // The clock stops before the menu and the ad request, so the race does not run on behind them.
    engine::Time::SetTimeScale(0.0f);
    SetShown(exitOverlay, true);
    sdk::MyAdsManager::ShowInsertAd(sdk::MyAdID::InsertAd_121, kPauseAdDelaySeconds);
}

void UIControl::CancelExitAction() {
    engine::Time::SetTimeScale(kRaceTimeScale);
    SetShown(exitOverlay, false);
}

// The clock is set back and the mode's events are stopped while the race still exists; quitting
// comes last.
void UIControl::ConfirmExitAction() {
    engine::Time::SetTimeScale(kRaceTimeScale);
    if (race::GameModeController::instance != nullptr) {
        race::GameModeController::instance->StopGameModeEvents();
    }
    if (control != nullptr) {
        control->QuitToMain();
    }
}

void UIControl::RaceAgainAction() {
    if (control == nullptr) {
        return;
    }
    // A training race is not restarted: the event tells listeners that it was left, and the player
    // goes back to the main menu.
    if (isTutorial) {
        EventExtensions::EventExtensions::Fire(TrainingRaceLeftEvent);
        control->QuitToMain();
        return;
    }
    if (race::GameModeController::instance != nullptr) {
        // Stopped before the restart so that events of the old run do not carry on into the new
        // one.
        race::GameModeController::instance->StopGameModeEvents();
    }
    control->RestartGame();
}

void UIControl::AuxCamAction() {
    if (control != nullptr) {
        control->ToggleAuxCam();
    }
}

void UIControl::ResetCarAction() {
    // SetForRaceStarted opens the reset for the first time; after each use it stays shut for
    // kResetCooldownSeconds, and taps in between are dropped, not queued.
    if (!resetAvailable || control == nullptr) {
        return;
    }
    control->ResetPlayerCar(0);
    resetAvailable = false;
    ComponentScheduler::Schedule(*this, CS_TASK(UIControl::MakeResetAvailable),
                                 kResetCooldownSeconds);
}

void UIControl::MakeResetAvailable() {
    resetAvailable = true;
}

// Leaves the time scale alone and does not stop the mode's events, unlike ConfirmExitAction, which
// leaves from a paused race.
void UIControl::BackToMenuAction() {
    if (control != nullptr) {
        control->QuitToMain();
    }
}

void UIControl::HelpAction() {
    // The same button opens and closes the help. The time scale is not touched, so the race runs
    // on while the help is up.
    Flip(ingameHelp.get());
}

}  // namespace hud
