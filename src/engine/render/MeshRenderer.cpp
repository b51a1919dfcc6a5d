/*
 * Turns a mesh, its materials and the object's transform into draw items, one per material slot,
 * with world bounds for culling.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    if (material) {
        SetSharedMaterial(std::move(material));
    }
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!mesh_) {
        return Bounds(transform().position(), glm::vec3(0.0f));
    }
    return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::CollectDrawItems(const Camera& /*camera*/, std::vector<DrawItem>& out) {
    if (!mesh_ || mesh_->vertexCount() == 0) {
        return;
    }
    // A renderer without materials still gets one item.
    const size_t slots = std::max<size_t>(1, sharedMaterials().size());
    for (size_t i = 0; i < slots; ++i) {
        DrawItem item = BaseDrawItem(i);
        item.mesh = mesh_.get();
        // Three slots on a two-part mesh draw sub-meshes 0, 1 and 1.
        item.subMesh = std::min(static_cast<int>(i), mesh_->subMeshCount() - 1);
        item.localToWorld = transform().localToWorldMatrix();
        out.push_back(item);
    }
}

}  // namespace engine
