#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hud {

// The results screen as far as the race needs it: the result lines in the order the race
// controller wrote them, and whether the screen is showing. The screen starts hidden.
class RaceFinishedOverlay : public engine::Component {
public:
    struct Line {
        int place = 0;  // 0 = first
        std::string name;
        bool isPlayer = false;
        // Whatever the mode ranks by: a time, a distance, a points count.
        std::string totalTime;
        std::string bestLapTime;
    };

    void Awake() override;

    // Once per finishing car, also while the screen is showing.
    void SetFinished(int place, std::string name, bool isPlayer, std::string totalTime,
                     std::string bestLapTime);
    // Shows or hides the screen's object.
    void Toggle(bool enable);
    bool isShowing() const;
    // Every line's time reads "0" (a Duel's score before any checkpoint).
    void ResetForDuel();
    // Training races: the race-again button reads "continue" and there is no back button.
    void SetForTutorial();
    bool tutorialForm() const { return tutorialForm_; }

    const std::vector<Line>& lines() const { return lines_; }
    // "place name [player] total best | ..." on one line, for logs and the headless run.
    std::string ToString() const;

private:
    std::vector<Line> lines_;
    bool tutorialForm_ = false;
};

}  // namespace hud
