/*
 * Creates the objects that mark places on a track: waypoints, buoys and checkpoint boxes. Place is
 * the common step, setting a pose relative to a parent, which equals the world pose only while the
 * parent sits at the origin. The objects carry no renderers; their names, tags, order and triggers
 * are what other code uses.
 */
#include "app/TrackMarkers.h"

#include <string>

#include "app/RaceLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "race/TrackCheckpoint.h"

namespace app {

engine::GameObject* TrackMarkers::Place(const char* name, const race::TrackPose& pose,
                                        engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pose.position);
    go->transform().SetLocalRotation(pose.Rotation());
    return go;
}

engine::GameObject* TrackMarkers::BuildTrackPoints(const race::TrackAsset& asset) {
    // Needs at least one waypoint. The root itself stands for waypoint 0, so the loop starts at 1
    // and Waypoint1 is its first child.
    engine::GameObject* root = Place(kTrackPointsName, asset.waypoints.front(), nullptr);
    root->SetTag(kTrackPointsName);
    for (size_t i = 1; i < asset.waypoints.size(); ++i) {
        const std::string name = "Waypoint" + std::to_string(i);
        engine::GameObject* point = engine::GameObject::Create(name, &root->transform());
        // Set in world space because the root is moved and turned to the first waypoint; Place
        // would add that pose on top.
        point->transform().SetPositionAndRotation(asset.waypoints[i].position,
                                                  asset.waypoints[i].Rotation());
    }
    return root;
}

engine::GameObject* TrackMarkers::BuildBuoys(const race::TrackAsset& asset) {
    engine::GameObject* root = engine::GameObject::Create(kBuoysName);
    for (size_t i = 0; i < asset.buoys.size(); ++i) {
        const std::string name = "Buoy" + std::to_string(i);
        Place(name.c_str(), asset.buoys[i], &root->transform());
    }
    return root;
}

engine::GameObject* TrackMarkers::BuildCheckpoint(const char* name, const race::CheckpointBox& box,
                                                  engine::Transform* parent) {
    engine::GameObject* go = Place(name, box.pose, parent);
    go->SetLayer(RaceLayers::kIgnoreRaycast);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->SetSize(box.size);
    // Cars pass through a trigger, which reports the overlap instead of blocking them.
    collider->SetTrigger(true);
    go->AddComponent<race::TrackCheckpoint>();
    return go;
}

}  // namespace app
