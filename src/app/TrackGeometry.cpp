/*
 * Turns each mesh of a track asset into an object with a collider and, if looks are given, a
 * renderer. Build picks the layer from the mesh's kind and the physics surface from its kind or
 * surface name, creating each named surface once per call. Kerbs are added last and only as
 * something to see: they get no collider here.
 */
#include "app/TrackGeometry.h"

#include <map>
#include <string>

#include "app/RaceLayers.h"
#include "app/TrackLooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"

namespace app {
namespace {

struct SurfaceGrip {
    const char* surface;
    float friction;
};

// Unknown surfaces grip like the first.
constexpr SurfaceGrip kGrips[] = {
    {"asphalt", 1.0f}, {"grass", 0.6f}, {"rock", 0.8f}, {"sand", 0.7f}, {"wall", 0.3f},
};

// Makes a new material on each call; sharing one between meshes is up to the caller.
std::shared_ptr<engine::PhysicMaterial> MakeSurface(const std::string& name) {
    auto surface = std::make_shared<engine::PhysicMaterial>(name);
    float friction = kGrips[0].friction;
    for (const SurfaceGrip& grip : kGrips) {
        if (name == grip.surface) {
            friction = grip.friction;
        }
    }
    // One value for both, so a sliding contact grips as well as a resting one.
    surface->dynamicFriction = surface->staticFriction = friction;
    return surface;
}

}  // namespace

int TrackGeometry::LayerOf(race::TrackMeshKind kind) {
    switch (kind) {
        case race::TrackMeshKind::Road:
            return RaceLayers::kRoad;
        case race::TrackMeshKind::Wall:
            return RaceLayers::kWall;
        case race::TrackMeshKind::Terrain:
            return RaceLayers::kTerrain;
    }
    return RaceLayers::kDefault;
}

std::shared_ptr<engine::PhysicMaterial> TrackGeometry::Build(
    const std::shared_ptr<const race::TrackAsset>& asset, TrackLooks* looks) {
    std::shared_ptr<engine::PhysicMaterial> wallSurface = MakeSurface(kWallSurfaceName);
    // One material per surface name, so two grass meshes share theirs.
    std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> surfaces;
    engine::GameObject* track = engine::GameObject::Create("Track");
    for (const race::TrackMesh& source : asset->meshes) {
        engine::GameObject* go = engine::GameObject::Create(source.name, &track->transform());
        go->SetLayer(LayerOf(source.kind));
        if (looks != nullptr) {
            looks->AddRenderer(*go, source);
        }

        auto* collider = go->AddComponent<engine::MeshCollider>();
        // The aliasing constructor points at this mesh but shares ownership of the whole asset:
        // nothing is copied, and the mesh lives as long as the collider holds it.
        collider->SetSharedMesh(std::shared_ptr<const engine::CollisionMesh>(asset, &source));
        // A wall reads as a wall to the effects whatever it is made of; it still looks like
        // its rock.
        if (source.kind == race::TrackMeshKind::Wall) {
            collider->SetSharedMaterial(wallSurface);
        } else {
            // A reference into the map: a new name starts as null and is filled in place.
            std::shared_ptr<engine::PhysicMaterial>& surface = surfaces[source.surface];
            if (!surface) {
                surface = MakeSurface(source.surface);
            }
            collider->SetSharedMaterial(surface);
        }
    }
    if (looks != nullptr) {
        looks->AddKerbs(*track);
    }
    return wallSurface;
}

}  // namespace app
