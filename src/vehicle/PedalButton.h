#pragma once

#include "engine/core/Component.h"

namespace vehicle {

// An on-screen race control that reads as pressed while a finger holds it. A button with
// keepPressed reads as pressed at all times (its resting state).
class PedalButton : public engine::Component {
public:
    bool isPressed = false;
    bool keepPressed = false;

    void Awake() override { isPressed = keepPressed; }
    void OnTouchDown() { isPressed = true; }
    void OnTouchUp() { isPressed = keepPressed; }
};

}  // namespace vehicle
