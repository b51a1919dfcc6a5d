#pragma once

#include <vector>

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
    static constexpr int kTutorialBlinks = 6;
    // Alpha of the banner's parts tagged "Overlay".
    static constexpr float kOverlayAlpha = 191.0f / 255.0f;

    // Scene settings.
    race::Countdown* countdown = nullptr;
    engine::TextMesh* lapDisplay = nullptr;
    engine::TextMesh* bestLapDisplay = nullptr;
    engine::TextMesh* timeDisplay = nullptr;
    engine::TextMesh* placeDisplay = nullptr;
    SpeedDisplay* speedDisplay = nullptr;
    std::vector<engine::GameObject*> buttonsToHideWithSettings;
    RaceFinishedOverlay* raceFinishedOverlay = nullptr;
    race::WrongWayDisplay* wrongWayDisplay = nullptr;
    engine::GameObject* exitOverlay = nullptr;
    engine::GameObject* ingameHelp = nullptr;
    engine::GameObject* tutorialLabels = nullptr;
    engine::GameObject* firstPassed_duel = nullptr;
    engine::GameObject* metersStat_Endurance = nullptr;
    engine::GameObject* playerFirst_Domination = nullptr;
    engine::GameObject* oponentFirst_Domination = nullptr;
    engine::GameObject* passSpeed_BestSpeed = nullptr;
    engine::GameObject* eliminatedPlayer_Survival = nullptr;
    engine::GameObject* collected_Findings = nullptr;
    engine::GameObject* points_Koth = nullptr;
    std::vector<engine::TextMesh*> playerName_Koth;
    std::vector<engine::TextMesh*> playerPoints_Koth;
    engine::GameObject* raceFinished = nullptr;
    engine::GameObject* raceFinishedText = nullptr;

    // State.
    race::GameController* control = nullptr;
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
    void ShowResultOverlay();
    void ResetForDuel() override;
    void ShowWrongWay() override;
    void BindSpeed(engine::Drivetrain& playerDrivetrain) override;
    void ShowResult(const race::ResultLine& line) override;
    engine::TextMesh* LapLabel() const override { return lapDisplay; }
    engine::TextMesh* BestLapLabel() const override { return bestLapDisplay; }
    engine::TextMesh* TimeLabel() const override { return timeDisplay; }
    engine::TextMesh* PlaceLabel() const override { return placeDisplay; }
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
};

}  // namespace hud
