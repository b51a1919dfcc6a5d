/*
 * Records each frame's size, lighting and camera passes; the record lasts until the next
 * BeginFrame clears the passes.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(int width, int height, const FrameLighting& lighting) {
    passes_.clear();
    width_ = width;
    height_ = height;
    lighting_ = lighting;
}

void NullRenderer::DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) {
    passes_.push_back({pass, items});
}

}  // namespace engine
