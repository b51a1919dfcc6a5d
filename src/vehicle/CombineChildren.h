#pragma once

#include "engine/core/Component.h"

namespace vehicle {

// Merges the meshes under a scene object by material when it starts, one draw per material
// instead of one per part. With a single material the object draws the merged mesh itself;
// otherwise a "Combined mesh" child per material does.
class CombineChildren : public engine::Component {
public:
    static constexpr const char* kCombinedName = "Combined mesh";

    // Asked of the merge by scene data; the mesh format holds triangle lists only, so the
    // merged meshes are lists either way.
    bool generateTriangleStrips = true;

    void Start() override;
};

}  // namespace vehicle
