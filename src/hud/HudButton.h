#pragma once

#include <string>

#include "foundation/MultiTouchButton.h"

namespace hud {

// A HUD button a finger (or the mouse) presses, or a named input button (keys, a gamepad
// button): either way methodToCall runs on control, deferred as MultiTouchButton's call is.
// While the back button is held off (a help card or the loading overlay covers the race) its
// input button does nothing; touches cannot reach it then anyway.
class HudButton : public MultiTouchButton {
public:
    std::string inputButton;

    void Update() override;
};

}  // namespace hud
