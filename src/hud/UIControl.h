#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"
#include "foundation/IEscapeBackable.h"
#include "race/RaceView.h"

namespace engine {
class Drivetrain;
class GameObject;
class TextMesh;
}  // namespace engine
namespace race {
class Countdown;
class GameController;
class WrongWayDisplay;
}  // namespace race

namespace hud {

class FirstTimeHelp;
class HelpController;
class RaceFinishedOverlay;
class SpeedDisplay;

// The race scene's interface controller: which displays show, the countdown, the finish
// banner, the HUD buttons' actions and the back button.
//
// Layout: a training race hides the lap panel, the time panel and the best-lap label and
// ignores the game mode; otherwise the mode's HUD layout (ModeRules::hud) shows and hides
// panels (a label's panel is its parent object). Buttons call the actions by name (MenuAction,
// CancelExitAction, ConfirmExitAction, RaceAgainAction, AuxCamAction, ResetCarAction,
// BackToMenuAction, HelpAction, RateLater, RaterThanks, StopRecordingAction, RestartSound).
//
// Pausing sets the clock scale to 0; resuming always puts back the race's 1.5. A pause asked
// for before the race runs does nothing, so the clock is never left stopped without a way
// back.
class UIControl : public race::RaceView, public IEscapeBackable {
public:
    static inline UIControl* instance = nullptr;
    static constexpr float kRaceTimeScale = 1.5f;
    static constexpr float kResetCooldownSeconds = 1.0f;
    // The channel's interstitial of a paused race comes this long (real time) after the pause.
    static constexpr float kPauseAdDelaySeconds = 1.0f;
    static constexpr int kTutorialBlinks = 6;
    // Alpha of the banner's parts tagged "Overlay".
    static constexpr float kOverlayAlpha = 191.0f / 255.0f;
    // Raised when a training race is left through its race-again button (which reads
    // "continue" there): the menus' loading overlay comes in with its post-tutorial hint.
    static inline EventDelegate<> TrainingRaceLeftEvent;

    // Scene settings.
    engine::Ref<race::Countdown> countdown;
    engine::Ref<engine::TextMesh> lapDisplay;
    engine::Ref<engine::TextMesh> bestLapDisplay;
    engine::Ref<engine::TextMesh> timeDisplay;
    engine::Ref<engine::TextMesh> placeDisplay;
    engine::Ref<SpeedDisplay> speedDisplay;
    std::vector<engine::Ref<engine::GameObject>> buttonsToHideWithSettings;
    engine::Ref<RaceFinishedOverlay> raceFinishedOverlay;
    engine::Ref<race::WrongWayDisplay> wrongWayDisplay;
    engine::Ref<engine::GameObject> exitOverlay;
    engine::Ref<engine::GameObject> ingameHelp;
    // The tutorial race's help cards and first-race hint.
    engine::Ref<HelpController> helpController;
    engine::Ref<FirstTimeHelp> firstTimeHelp;
    engine::Ref<engine::GameObject> tutorialLabels;
    engine::Ref<engine::GameObject> firstPassed_duel;
    engine::Ref<engine::GameObject> metersStat_Endurance;
    engine::Ref<engine::GameObject> playerFirst_Domination;
    engine::Ref<engine::GameObject> oponentFirst_Domination;
    engine::Ref<engine::GameObject> passSpeed_BestSpeed;
    engine::Ref<engine::GameObject> eliminatedPlayer_Survival;
    engine::Ref<engine::GameObject> collected_Findings;
    engine::Ref<engine::GameObject> points_Koth;
    std::vector<engine::Ref<engine::TextMesh>> playerName_Koth;
    std::vector<engine::Ref<engine::TextMesh>> playerPoints_Koth;
    engine::Ref<engine::GameObject> raceFinished;
    engine::Ref<engine::GameObject> raceFinishedText;

    // State.
    engine::Ref<race::GameController> control;
    bool resetAvailable = false;
    int tutorialBlinkedTimes = 0;
    bool isTutorial = false;

    UIControl();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init(race::GameController& control) override;
    void PlayCountdown() override;
    void SetForRaceStarted() override;
    // The position label, unless on the Desert track.
    void ShowPosition();
    void SetForPlayerFinished() override;
    void ShowRaceFinishedText();
    void HideRaceFinishedText();
    // Opens the results screen; the race's displays (lap, clock, position, best lap and the
    // mode's labels) go, so none of them shows on it.
    void ShowResultOverlay();
    void ResetForDuel() override;
    void ShowWrongWay() override;
    void BindSpeed(engine::Drivetrain& playerDrivetrain) override;
    void ShowResult(const race::ResultLine& line) override;
    // The cards come only in the tutorial race (Global::isTrialRace).
    void StartPedalHelp() override;
    void StartFirstTimeHelp() override;
    int AchievedMaxSpeed() const override;
    engine::TextMesh* LapLabel() const override { return lapDisplay.get(); }
    engine::TextMesh* BestLapLabel() const override { return bestLapDisplay.get(); }
    engine::TextMesh* TimeLabel() const override { return timeDisplay.get(); }
    engine::TextMesh* PlaceLabel() const override { return placeDisplay.get(); }
    engine::GameObject* ModeLabelObject(race::ModeLabel label) const override;
    size_t KothRows() const override;
    engine::TextMesh* KothNameLabel(size_t row) const override;
    engine::TextMesh* KothPointsLabel(size_t row) const override;
    // Closes the exit overlay if it is showing (help screens take over the screen).
    void CheckPauseMenuStatus();
    void EscapeButtonAction() override;
    void LoadMain();

    // Button actions.
    void MenuAction();
    void CancelExitAction();
    void ConfirmExitAction();
    void RaceAgainAction();
    void AuxCamAction();
    void ResetCarAction();
    void MakeResetAvailable();
    void BackToMenuAction();
    void HelpAction();

    // Called by name: flips the tutorial labels six times a second apart, then shows them.
    void BlinkTutorial();

private:
    void SetUiForGameMode();
    void HideRaceDisplays();
    // The menus' curtain is over the race (it is not to be paused then).
    static bool CurtainShowing();
};

}  // namespace hud
