#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hud {
class ResultPopup;
}

namespace menus {

class PopupRater;

// The menu scene's holder of the popups that services open over whatever screen is up: the
// thank-you notice after a rewarded video (the amount won, and its close button) and the
// rating window. While the menu scene lives it answers the rater's request to open the window;
// on a return from a race it counts the game for the rater and lets the rater's show check
// decide whether to ask now.
class MainSettings : public engine::Component {
public:
    static inline MainSettings* instance = nullptr;

    // Scene settings.
    engine::Ref<hud::ResultPopup> thanksObj;
    engine::Ref<PopupRater> raterWindow;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The thank-you notice, with the amount just won.
    void OpenThanks(int amount);

private:
    bool afterRace_ = false;
};

}  // namespace menus
