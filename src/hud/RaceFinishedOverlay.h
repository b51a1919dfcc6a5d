#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "hud/StageScore.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace hud {

class RaceFinishedPlace;

// The results screen. It starts hidden; the race controller fills its rows as cars finish
// (before it shows and while it shows), one row per place, so the rows read in place order
// whatever order the finishes came in. The first time the HUD shows it, it scores the race
// (StageScore::ManageScorePrize: cups, prize, record) and plays its opening on the game clock:
//
//   0 s      the backdrop fades in over the race; rows beyond the race's cars hidden, the
//            other rows parked off to the side; the results header set for the mode; the
//            bottom buttons, the top bar's frame and the place caption fade and slide in; the
//            prize lifted; the cup outlines rise, one every 0.1 s
//   0.7 s    the won cups fill, one every 0.5 s (0.7, 1.2, 1.7 s)
//   2.2 s    the prize slides down into place
//   2.7 s    the rows slide in, one every 0.1 s
//
// The tutorial race has no race-again button; a training race's race-again reads "continue"
// and leads back, and there is no back button. The prize-doubling button shows only where a
// rewarded video can be shown (rewardedVideo is set by the ad services). Opening also allows
// the rewarded-video offer and, after a win, shows the win hooks (the channel's review prompt).
class RaceFinishedOverlay : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCupStaggerSeconds = 0.1f;
    static constexpr float kFillCupsAfterSeconds = 0.7f;
    static constexpr float kFillCupSeconds = 0.5f;
    static constexpr float kGoldAfterFillSeconds = 1.5f;
    static constexpr float kPlacesAfterGoldSeconds = 0.5f;
    static constexpr float kPlaceStaggerSeconds = 0.1f;
    // Local positions of the opening.
    static constexpr float kPlacesOffsideX = 4.0f;
    static constexpr float kGoldLiftedY = 0.6982489f;
    static constexpr float kCupStartY = -0.33f;
    static constexpr glm::vec3 kCaptionStart{1.0f, 0.0f, 0.0f};
    static constexpr int kMinPlaces = 4;

    struct Line {
        int place = 0;  // 0 = first
        std::string name;
        bool isPlayer = false;
        // Whatever the mode ranks by: a time, a distance, a points count.
        std::string totalTime;
        std::string bestLapTime;
    };

    // Scene settings.
    // The opaque panel under the whole screen, over the race and its finish banner; it fades
    // in when the screen opens.
    engine::Ref<engine::GameObject> backdrop;
    engine::Ref<engine::TextMesh> timeLabel;
    // Index = place - 1.
    std::vector<engine::Ref<RaceFinishedPlace>> places;
    engine::Ref<engine::TextMesh> raceAgainLabel;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::TextMesh> backLabel;
    engine::Ref<engine::GameObject> raceAgainObj;
    engine::Ref<engine::GameObject> continueObj;
    engine::Ref<engine::TextMesh> continueLabel;
    engine::Ref<engine::GameObject> positionLabel;
    engine::Ref<engine::GameObject> borderBar;
    std::vector<engine::Ref<engine::GameObject>> winCups;
    std::vector<engine::Ref<engine::GameObject>> winCupsFull;
    // The prize: its child text label shows "+" and the amount.
    engine::Ref<engine::GameObject> gold;
    std::vector<engine::Ref<engine::GameObject>> startCam;
    engine::Ref<engine::GameObject> DoubleAD;
    // Shown when the player won the race: the channel's review prompt and its hook.
    engine::Ref<engine::GameObject> winHooks;

    // State.
    bool showingTotalTimes = true;
    int placeCount = 0;
    int cupsWon = 0;
    glm::vec3 goldInitPos{0.0f};
    // The prize paid for this race (0 in the tutorial race).
    int Num = 0;

    // Shows a rewarded video and calls back when it was watched to the end; empty where no
    // ad service runs, and the doubling button then stays hidden.
    static inline std::function<void(std::function<void()> onRewarded)> rewardedVideo;

    RaceFinishedOverlay();
    void Awake() override;

    // Once per finishing car, also while the screen is showing.
    void SetFinished(int place, std::string name, bool isPlayer, std::string totalTime,
                     std::string bestLapTime);
    // Shows or hides the screen; the first showing scores the race and plays the opening.
    void Toggle(bool enable);
    bool isShowing() const;
    // Whether the opening has run (the race is scored).
    bool opened() const { return opened_; }
    // The player's line has place 0.
    bool PlayerWon() const;
    const RaceScore& score() const { return score_; }
    // Every row's result reads "0" (a Duel's score before any checkpoint).
    void ResetForDuel();
    // Training races: the race-again button reads "continue" and there is no back button.
    void SetForTutorial();
    bool tutorialForm() const { return tutorialForm_; }
    // Button: the rows flip between totals and best laps.
    void SwapTimesAction();
    // Button: a rewarded video pays the prize a second time.
    void Double();

    // Every line the race controller wrote, in the order written.
    const std::vector<Line>& lines() const { return lines_; }
    // "place name [player] total best | ..." on one line, for logs and the headless run.
    std::string ToString() const;

    // Called by name during the opening.
    void FillCups();
    engine::Routine FillCupsRoutine();
    void SlideInGold();
    void SlideInPlaces();

private:
    void Opening();
    void ManageScorePrize();
    void ShowPrize(int amount);

    std::vector<Line> lines_;
    bool tutorialForm_ = false;
    bool opened_ = false;
    RaceScore score_;
};

}  // namespace hud
