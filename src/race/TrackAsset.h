#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CollisionMesh.h"
#include "setup/TrackInfo.h"

namespace race {

// A place on a track facing a heading: yaw in degrees about +Y (0 faces +Z, 90 faces +X).
struct TrackPose {
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;

    glm::quat Rotation() const;
};

struct CameraPose {
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    float pitchDegrees = 0.0f;  // positive looks down
};

// An intro-camera sweep ("monzaCam", "aznomCam", ...) over the grid of one direction.
struct CameraRig {
    std::string name;
    std::string direction;  // "normal" or "reversed"
    std::vector<CameraPose> poses;
};

// A trigger box: centre, heading, and size across the road (x), up (y) and along it (z).
struct CheckpointBox {
    TrackPose pose;
    glm::vec3 size{0.0f};
};

// A numbered gate of the Desert's pool (numbers start at 1).
struct DesertGate {
    int number = 0;
    CheckpointBox box;
};

// A run of sustained curvature, in normal driving order; metres are arc length from the
// normal start line. Waypoint and buoy indexes are those at its entry and exit, so on a track
// whose indexes run against the driving direction the first is the larger.
struct TrackCorner {
    float startMetres = 0.0f;
    float endMetres = 0.0f;
    float radiusMetres = 0.0f;  // tightest radius
    float angleDegrees = 0.0f;  // total turn, positive to the right
    int firstWaypoint = 0;
    int lastWaypoint = 0;
    int firstBuoy = 0;
    int lastBuoy = 0;
};

enum class TrackMeshKind { Road, Wall, Terrain };

// A triangle mesh (vertices and indices); indices wind so that cross(b - a, c - a) points out
// of the surface (up for road and terrain, towards the road for walls). It is its collider's
// mesh as it is, so a track's colliders share the loaded data instead of copying it.
struct TrackMesh : engine::CollisionMesh {
    std::string name;
    TrackMeshKind kind = TrackMeshKind::Road;
    std::string surface;  // physics material name
};

// What changes with the driving direction.
struct TrackDirection {
    bool indexAgainstDriving = false;  // buoy and waypoint indexes fall the way the cars go
    int startBuoy = 0;                 // first buoy past the start line
    int startWaypoint = 0;             // the waypoint the start line lies at
    float startLineMetres = 0.0f;
    std::optional<TrackPose> finishLine;     // none on the Desert, whose course ends at a gate
    std::vector<TrackPose> grid;             // slot i takes car i
    std::vector<CheckpointBox> checkpoints;  // in driving order; 0 is the start line
};

// The generated data of one track (tools/trackgen writes it under assets/Tracks/<Name>/):
// the markers in "track" and the triangle meshes in "mesh". Buoys and waypoints face the way
// their index grows. The first waypoint is the "TrackPoints" root; on the Desert it is the
// only one, the route there being built from the gates and the extra points.
//
// Loading refuses what a race could not use: a number out of range, a grid with fewer slots
// than a race has cars, a circuit without checkpoints or with a single waypoint, a course
// without gates, meshes that would overflow the ray grid.
class TrackAsset {
public:
    // Cars a race may start: every one has its own slot on the grid.
    static constexpr size_t kGridSlots = 4;

    // None when a file is missing, malformed or not raceable; then `problem`, if given, gets
    // one line: the file and what is wrong with it.
    static std::optional<TrackAsset> Load(setup::TrackInfo::Track track,
                                          std::string* problem = nullptr);
    static std::optional<TrackAsset> Load(std::string_view name, std::string* problem = nullptr);
    // The files' names only label the problem.
    static std::optional<TrackAsset> Parse(std::string_view markersJson, std::string_view meshJson,
                                           std::string* problem = nullptr,
                                           std::string_view markersFile = "track",
                                           std::string_view meshFile = "mesh");

    // The reversed direction when asked for and present, else the normal one.
    const TrackDirection& Direction(bool reversed) const;
    const CameraRig* FindCameraRig(std::string_view rigName) const;
    // Height of the road surface under a point, or none where there is no road.
    std::optional<float> RoadHeightAt(float x, float z) const;

    std::string name;   // "Monza"
    std::string scene;  // "Monza Track"
    float lengthMetres = 0.0f;
    float width = 0.0f;
    float buoySpacing = 0.0f;
    std::vector<TrackPose> buoys;
    std::vector<TrackPose> waypoints;
    TrackDirection normal;
    std::optional<TrackDirection> reversed;
    std::vector<CameraRig> cameraRigs;
    std::vector<TrackCorner> corners;
    std::vector<TrackPose> arrows;  // Country's direction boards
    std::vector<DesertGate> gates;
    std::vector<TrackMesh> meshes;
};

}  // namespace race
