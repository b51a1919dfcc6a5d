#pragma once

#include "foundation/MultiTouchable.h"

// A pedal: isPressed is true while a finger holds it (even after sliding off it) and falls
// back to keepPressed, the resting state, when that finger lifts. The race input reads it.
class BoolButton : public MultiTouchable {
public:
    explicit BoolButton(bool keepPressed = false);

    bool isPressed = false;
    bool keepPressed = false;

    // Applies keepPressed when the button wakes, for settings given while the scene was built.
    void Awake() override;
    void OnTouchDown(glm::vec2 position) override;
    void OnTouchUp() override;
};
