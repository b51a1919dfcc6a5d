/*
 * Relays the rater's request for its window, and amounts won, to popups set in the scene. Awake
 * captures the return-from-race mark and subscribes; Start then counts the game and calls Show, so
 * a request raised there finds its listener. OnDestroy must drop the subscription because the
 * callback holds this object's pointer.
 */
#include "menus/MainSettings.h"

#include "engine/core/GameObject.h"
#include "hud/ResultPopup.h"
#include "menus/PopupRater.h"
#include "menus/SeasonSelectPane.h"
#include "services/rater/StandardRater.h"

namespace menus {

void MainSettings::Awake() {
    instance = this;
    // The season screen clears the mark as it starts.
    afterRace_ = SeasonSelectPane::backFromGame;
    rater::StandardRater::ShowWindowEvent.Add(
        [this] {
            if (PopupRater* window = raterWindow.get()) {
                window->Open();
            }
        },
        this);
}

void MainSettings::Start() {
    rater::StandardRater* answers = rater::StandardRater::TryInstance();
    if (afterRace_ && answers != nullptr && answers->initialized) {
        answers->IncrementGameCount();
        answers->Show();
    }
}

void MainSettings::OnDestroy() {
    rater::StandardRater::ShowWindowEvent.RemoveOwner(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void MainSettings::OpenThanks(int amount) {
    if (hud::ResultPopup* thanks = thanksObj.get()) {
        thanks->Open(amount);
    }
}

}  // namespace menus
