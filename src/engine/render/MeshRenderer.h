#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// Draws a mesh with its object's transform; material slot i draws sub-mesh
// min(i, sub-mesh count - 1).
class MeshRenderer : public RendererComponent {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds bounds() const override;
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
