/*
 * Bakes the enabled meshes under an object into one merged mesh per material, expressed in that
 * object's local space. Start first sorts the parts into groups by material, switching off each
 * source renderer as it goes. It then builds the results, on the object itself for a single group
 * and on new children otherwise.
 */
#include "vehicle/CombineChildren.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace vehicle {

namespace {

struct MaterialGroup {
    std::shared_ptr<engine::Material> material;
    std::vector<engine::CombineInstance> parts;
};

// Compares pointers, so two separate materials with equal settings form two groups, and null forms
// its own. The returned reference holds only until the next call, which may grow the vector.
MaterialGroup& GroupFor(std::vector<MaterialGroup>& groups,
                        const std::shared_ptr<engine::Material>& material) {
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [&](const MaterialGroup& g) { return g.material == material; });
    if (found != groups.end()) {
        return *found;
    }
    groups.push_back({material, {}});
    return groups.back();
}

}  // namespace

void CombineChildren::Start() {
    const glm::mat4 toObject = transform().worldToLocalMatrix();
    std::vector<MaterialGroup> groups;
    for (engine::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const std::shared_ptr<engine::Mesh>& mesh = renderer->mesh();
        if (!renderer->enabled() || mesh == nullptr || mesh->subMeshCount() == 0) {
            continue;
        }
        // Part space to world, then world to this object's space, so the merged mesh still follows
        // the object when it moves.
        const glm::mat4 placement = toObject * renderer->transform().localToWorldMatrix();
        // A renderer without materials draws with the default one; the merge keeps that.
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
        if (materials.empty()) {
            materials.push_back(nullptr);
        }
        for (size_t i = 0; i < materials.size(); ++i) {
            // Materials beyond the last submesh reuse it: with 2 submeshes and 3 materials the
            // indices are 0, 1, 1.
            const int subMesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            GroupFor(groups, materials[i]).parts.push_back({mesh.get(), subMesh, placement});
        }
        renderer->SetEnabled(false);
    }
    if (groups.empty()) {
        return;
    }
    if (groups.size() == 1) {
        auto* own = GetComponent<engine::MeshRenderer>();
        if (own == nullptr) {
            own = gameObject().AddComponent<engine::MeshRenderer>();
        }
        own->SetMesh(engine::Mesh::Combine(groups.front().parts));
        own->SetSharedMaterials({groups.front().material});
        // A renderer that was already here may be disabled, and the merged mesh would then not
        // show.
        own->SetEnabled(true);
        return;
    }
    for (MaterialGroup& group : groups) {
        auto* child = engine::GameObject::Create(kCombinedName, &transform());
        child->SetLayer(gameObject().layer());
        // The vertices are already in this object's space, so the child must add no placement of
        // its own.
        child->transform().SetLocalPosition(glm::vec3(0.0f));
        child->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        child->transform().SetLocalScale(glm::vec3(1.0f));
        child->AddComponent<engine::MeshRenderer>(engine::Mesh::Combine(group.parts),
                                                  group.material);
    }
}

}  // namespace vehicle
