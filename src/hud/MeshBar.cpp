/*
 * Sets a bar's length by moving mesh vertices; SetProgress tries again to take the mesh if Awake
 * found none.
 */
#include "hud/MeshBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace hud {

void MeshBar::Awake() {
    Initialize();
}

bool MeshBar::Initialize() {
    if (initialized) {
        return true;
    }
    auto* renderer = GetComponent<engine::MeshRenderer>();
    // A bar needs its left edge (vertex 0) and a right-hand vertex (2) to measure.
    if (renderer == nullptr || !renderer->mesh() || renderer->mesh()->vertices().size() < 3) {
        return false;
    }
    mesh = renderer->mesh().get();
    verts = mesh->vertices();
    startPos = verts[0].x;
    // Measured once, before any vertex has moved.
    range = (verts[2].x - startPos) + 0.035f;
    initialized = true;
    return true;
}

void MeshBar::SetProgress(float progress) {
    if (!Initialize()) {
        return;
    }
    // Measured from where vertex 2 stands now, so calls do not add up: with startPos 0 and range
    // 1, progress 0.5 puts it at 0.51.
    const float shift = (verts[2].x - startPos) - (progress + 0.01f) * range;
    for (size_t i = 2; i < verts.size(); ++i) {
        verts[i].x -= shift;
    }
    mesh->SetVertices(verts);
}

}  // namespace hud
