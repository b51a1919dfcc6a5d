#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

enum class LineAlignment {
    // The strip turns to face the camera.
    View,
    // The strip lies flat, its width level with the ground (skid marks).
    Ground
};

// A strip through world-space points, its width and colour blended from start to end;
// per-point colours, when given, replace the blend.
class LineRenderer : public RendererComponent {
public:
    LineRenderer();

    const std::vector<glm::vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> positions);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // As many as the positions, or empty for the start-to-end blend.
    void SetPointColors(std::vector<Color> colors);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineAlignment alignment = LineAlignment::View;

    Bounds bounds() const override;
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::vector<glm::vec3> positions_;
    std::vector<Color> pointColors_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
