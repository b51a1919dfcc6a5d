#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
}

namespace hud {

// A horizontal progress bar: a flat mesh whose right-hand vertices (index 2 and up) slide
// along x. Vertex 2 sits at startPos + (progress + 0.01) x range.
class MeshBar : public engine::Component {
public:
    engine::Mesh* mesh = nullptr;
    std::vector<glm::vec3> verts;
    float startPos = 0.0f;  // x of vertex 0
    float range = 0.0f;
    bool initialized = false;

    void Awake() override;
    // progress 0..1.
    void SetProgress(float progress);

private:
    // Takes the mesh of the object's MeshRenderer; false while there is none to take.
    bool Initialize();
};

}  // namespace hud
