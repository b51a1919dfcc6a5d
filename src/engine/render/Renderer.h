#pragma once

#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"

namespace engine {

// A drawing backend. The render system culls and sorts; the backend only draws what it is
// given, camera after camera, and presents the frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(int width, int height, const FrameLighting& lighting) = 0;
    // Draws the depth of the sun's shadow casters, seen through lightViewProjection, into the
    // frame's shadow map (after BeginFrame, before the cameras). Backends without one skip it.
    virtual void DrawShadowMap(const glm::mat4& /*lightViewProjection*/,
                               const std::vector<DrawItem>& /*casters*/) {}
    // Items come sorted in drawing order.
    virtual void DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) = 0;
    // Reads the frame drawn so far (call before EndFrame); false if the backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    // Draws one camera's list off the screen into a picture of out's size (rows bottom
    // first, the background's alpha kept); false, out untouched, if the backend has no pixels.
    virtual bool DrawToImage(const CameraPass& /*pass*/, const std::vector<DrawItem>& /*items*/,
                             Image& /*out*/) {
        return false;
    }
    virtual void EndFrame() = 0;
};

}  // namespace engine
