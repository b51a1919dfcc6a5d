#include "hud/RaceFinishedOverlay.h"

#include "engine/core/GameObject.h"

namespace hud {

void RaceFinishedOverlay::Awake() {
    gameObject().SetActive(false);
}

void RaceFinishedOverlay::SetFinished(int place, std::string name, bool isPlayer,
                                      std::string totalTime, std::string bestLapTime) {
    lines_.push_back(
        {place, std::move(name), isPlayer, std::move(totalTime), std::move(bestLapTime)});
}

void RaceFinishedOverlay::Toggle(bool enable) {
    gameObject().SetActive(enable);
}

bool RaceFinishedOverlay::isShowing() const {
    return gameObject().activeInHierarchy();
}

void RaceFinishedOverlay::ResetForDuel() {
    for (Line& line : lines_) {
        line.totalTime.assign(1, '0');
    }
}

void RaceFinishedOverlay::SetForTutorial() {
    tutorialForm_ = true;
}

std::string RaceFinishedOverlay::ToString() const {
    std::string text;
    for (const Line& line : lines_) {
        if (!text.empty()) {
            text.append(" | ");
        }
        text.append(std::to_string(line.place)).append(" ").append(line.name);
        if (line.isPlayer) {
            text.append(" [player]");
        }
        text.append(" ").append(line.totalTime).append(" ").append(line.bestLapTime);
    }
    return text;
}

}  // namespace hud
