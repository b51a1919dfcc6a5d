#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The headless backend: draws nothing and remembers what the last frame would have drawn.
class NullRenderer : public Renderer {
public:
    struct Pass {
        CameraPass camera;
        std::vector<DrawItem> items;
    };

    void BeginFrame(int width, int height, const FrameLighting& lighting) override;
    void DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) override;
    bool ReadPixels(Image& /*out*/) override { return false; }
    void EndFrame() override { ++framesDrawn_; }

    // The camera passes of the frame last drawn (or being drawn), in order.
    const std::vector<Pass>& passes() const { return passes_; }
    const FrameLighting& lighting() const { return lighting_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int framesDrawn() const { return framesDrawn_; }

private:
    std::vector<Pass> passes_;
    FrameLighting lighting_;
    int width_ = 0;
    int height_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace engine
