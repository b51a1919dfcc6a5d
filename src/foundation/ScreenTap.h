#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

// Whether a finger touched down this frame inside a box seen through a camera: the box is
// centred on `centre` (world) with `halfSize` in the camera's plane. For the overlays that take
// their own taps through their own camera (the ads' panel, the video offer), apart from the
// scenes' touch dispatchers.
class ScreenTap {
public:
    static bool Began(const engine::Camera& camera, glm::vec3 centre, glm::vec2 halfSize);
};
