#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

// Draws the scene in the engine's Render slot. With sun shadows on, the shadow casters in a
// square in front of the main camera go into the backend's shadow map first. Then for every
// enabled camera by ascending depth it keeps the enabled renderers on the camera's layers
// whose bounds touch its view (and lie within their draw distance), sorts them (render
// queue, then sorting order; opaque front to back, blended back to front) and hands the list
// to the backend.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> backend);
    ~RenderSystem() override;

    Renderer& backend() { return *backend_; }

    void Render() override;

    // The items one camera would draw this frame, culled and sorted.
    std::vector<DrawItem> CollectVisible(const Camera& camera);
    // The opaque items of the shadow casters the sun sees through lightViewProjection.
    std::vector<DrawItem> CollectShadowCasters(const Camera& camera,
                                               const glm::mat4& lightViewProjection);

    // While off, frames are not drawn (the window keeps the last one), except a frame whose
    // capture was requested. Scripted runs use it to hurry through long waits.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    // The next frame drawn is kept as an image (and written as PNG when a path is given).
    void RequestCapture(std::filesystem::path pngPath = {});
    // The last captured frame; empty if none was captured or the backend has no pixels.
    const Image& lastCapture() const { return lastCapture_; }
    // Whether the last requested PNG was written.
    bool lastCaptureWritten() const { return lastCaptureWritten_; }

    struct Stats {
        int cameras = 0;
        int culledByLayer = 0;
        int culledByView = 0;
        int drawItems = 0;
        int shadowCasters = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    std::unique_ptr<Renderer> backend_;
    std::vector<DrawItem> items_;
    Stats stats_;
    bool captureRequested_ = false;
    bool drawing_ = true;
    std::optional<std::filesystem::path> capturePath_;
    Image lastCapture_;
    bool lastCaptureWritten_ = false;
};

}  // namespace engine
