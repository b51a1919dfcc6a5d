#pragma once

#include "race/TrackAsset.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

// The invisible marker objects of a track scene.
class TrackMarkers {
public:
    static constexpr const char* kTrackPointsName = "TrackPoints";  // also its tag
    static constexpr const char* kBuoysName = "Buoys";

    // The AI's waypoints: the root sits at the first, the others are its children in index
    // order, so the hierarchy order is the index order.
    static engine::GameObject* BuildTrackPoints(const race::TrackAsset& asset);
    // One child per buoy, in index order, under a root "Buoys" at the origin.
    static engine::GameObject* BuildBuoys(const race::TrackAsset& asset);

    // An empty object under parent with the pose as its local pose (track poses are world
    // poses, so the parent sits at the origin).
    static engine::GameObject* Place(const char* name, const race::TrackPose& pose,
                                     engine::Transform* parent);
    // A trigger box across the road that reports cars to the track controller.
    static engine::GameObject* BuildCheckpoint(const char* name, const race::CheckpointBox& box,
                                               engine::Transform* parent);
};

}  // namespace app
