#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

// The game's view of the input devices for the current frame. Reads neutral values when no
// input system runs.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Gravity as the device's gyroscope reports it, in g; and the raw accelerometer.
    static glm::vec3 gravity();
    static glm::vec3 acceleration();

    // Smoothed and raw values of a named axis, -1..1; 0 for an unknown name.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

private:
    friend class InputSystem;
    static inline InputSystem* system_ = nullptr;
};

}  // namespace engine
