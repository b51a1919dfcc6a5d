/*
 * Steps that mode rules call to start a countdown, hide or read HUD labels and hold the player in
 * last place. The countdown lives in Timer's static fields, so it can be set before a Timer
 * instance exists.
 */
#include "race/modes/ModeSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/TrackController.h"

namespace race::modes {

void CountDownFrom(float seconds) {
    Timer::inverseCount = true;
    Timer::timeLimit = seconds;
    Timer::timeLeft = seconds;
    Timer::stop = false;
    // Without an instance there is nothing to redraw, so only the static time is zeroed.
    if (Timer* timer = Timer::instance) {
        timer->Reset();
        timer->UpdateDisplay();
    } else {
        Timer::time = 0.0f;
    }
}

void HideGroupOf(const engine::Component* label) {
    if (label == nullptr) {
        return;
    }
    if (engine::Transform* parent = label->transform().parent()) {
        parent->gameObject().SetActive(false);
    }
}

void Hide(const engine::Component* label) {
    if (label != nullptr) {
        label->gameObject().SetActive(false);
    }
}

std::string LabelText(const GameModeController& mode, ModeLabel label) {
    const RaceView* view = mode.View();
    const engine::GameObject* object = view != nullptr ? view->ModeLabelObject(label) : nullptr;
    if (object == nullptr) {
        return "";
    }
    const auto* text = object->GetComponentInChildren<engine::TextMesh>(true);
    return text != nullptr ? text->text() : "";
}

std::optional<int> KeptLastUntilLoopBegins(TrackController& track, int carID) {
    // With four cars the player gets 4. The flag set here is what OvertakeRules::AdjustStanding
    // reads to close the gap, and this function does not clear it.
    if (carID == 0 && track.carsBuoys[0] >= track.startBuoy && !track.tmp) {
        track.overtakePlayerPass = true;
        return track.carCount();
    }
    return std::nullopt;
}

}  // namespace race::modes
