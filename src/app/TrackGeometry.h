#pragma once

#include <memory>

#include "race/TrackAsset.h"

namespace engine {
class PhysicMaterial;
}

namespace app {

// The solid part of a track scene: one static object per generated mesh (road, walls,
// terrain), drawn by a mesh renderer and collided with as a triangle mesh, on the layer of
// its kind. Every wall shares one surface, the one the spark effect looks for.
class TrackGeometry {
public:
    static constexpr const char* kWallSurfaceName = "wall";

    // Builds the meshes under a new root object "Track"; returns the wall surface.
    static std::shared_ptr<engine::PhysicMaterial> Build(const race::TrackAsset& asset);

    static int LayerOf(race::TrackMeshKind kind);
};

}  // namespace app
