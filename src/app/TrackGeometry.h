#pragma once

#include <memory>

#include "race/TrackAsset.h"

namespace engine {
class PhysicMaterial;
}

namespace app {

class TrackLooks;

// The solid part of a track scene: one static object per generated mesh (road, walls,
// terrain), collided with as a triangle mesh on the layer of its kind and, given looks,
// drawn by a mesh renderer. Every wall shares one surface, the one the spark effect looks for.
class TrackGeometry {
public:
    static constexpr const char* kWallSurfaceName = "wall";

    // Builds the meshes under a new root object "Track"; returns the wall surface. The
    // colliders share the asset's meshes (and keep the asset). Without looks nothing is drawn
    // (a scene that no renderer sees).
    static std::shared_ptr<engine::PhysicMaterial> Build(
        const std::shared_ptr<const race::TrackAsset>& asset, TrackLooks* looks = nullptr);

    static int LayerOf(race::TrackMeshKind kind);
};

}  // namespace app
