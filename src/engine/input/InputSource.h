#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the devices report at the start of a frame. Sources write the raw state; the input
// system derives phases of touches and press / release edges from consecutive frames.
struct RawInput {
    // Fingers currently on the screen by id, with their positions; a finger that is absent
    // from one frame to the next has been lifted. A finger listed in canceledFingers was lost.
    std::map<int, glm::vec2> fingers;
    std::vector<int> canceledFingers;
    bool keys[static_cast<int>(KeyCode::Count)] = {};
    // Gravity in units of g as the device sees it ((0, 0, -1) lying flat, screen up).
    glm::vec3 gravity{0.0f, 0.0f, -1.0f};
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
    // Raw axis values from analogue devices (gamepad sticks), by axis name, -1..1.
    std::map<std::string, float> analogAxes;
    // Buttons held on devices that are not keys (gamepad), by button name.
    std::map<std::string, bool> deviceButtons;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Updates the raw state for the frame about to run.
    virtual void Poll(RawInput& input) = 0;
};

}  // namespace engine
