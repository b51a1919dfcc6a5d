#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// A named axis: keys push it towards -1 / +1 at `sensitivity` units per second and it falls
// back at `gravity`; an analogue device axis outside the dead zone overrides the keys.
struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    std::string analogAxis;  // device axis name in RawInput::analogAxes, empty for none
    float deadZone = 0.19f;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;  // reversing direction starts from 0
};

// A named button: any of its keys or device buttons.
struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<std::string> deviceButtons;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    // Arrows or WASD steer, throttle and brake; space is the handbrake; Q / E shift gears.
    // In the menus the arrows and the d-pad move (MenuLeft ...), Return, space or A submit and
    // Escape, B or Back cancel.
    static InputBindings Defaults();
};

}  // namespace engine
