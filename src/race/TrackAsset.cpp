#include "race/TrackAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Resources.h"

namespace race {

namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;

// Thrown while reading a file whose shape is wrong; Parse turns it into "no asset".
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const char* what) {
    if (!condition) {
        throw Malformed(what);
    }
}

const json& Array(const json& value, size_t size) {
    Require(value.is_array() && value.size() == size, "wrong tuple size");
    for (const json& item : value) {
        Require(item.is_number(), "tuple of non-numbers");
    }
    return value;
}

glm::vec3 Vec3(const json& value, size_t offset = 0) {
    return {value[offset].get<float>(), value[offset + 1].get<float>(),
            value[offset + 2].get<float>()};
}

TrackPose ReadPose(const json& value) {
    const json& a = Array(value, 4);
    return {Vec3(a), a[3].get<float>()};
}

CheckpointBox Box(const json& value, size_t offset) {
    return {{Vec3(value, offset), value[offset + 3].get<float>()}, Vec3(value, offset + 4)};
}

std::vector<TrackPose> Poses(const json& value) {
    Require(value.is_array(), "poses are not a list");
    std::vector<TrackPose> result;
    result.reserve(value.size());
    for (const json& item : value) {
        result.push_back(ReadPose(item));
    }
    return result;
}

TrackDirection ReadDirection(const json& value, size_t buoyCount, size_t waypointCount) {
    TrackDirection direction;
    direction.indexAgainstDriving = value.at("indexAgainstDriving").get<bool>();
    direction.startBuoy = value.at("startBuoy").get<int>();
    direction.startWaypoint = value.at("startWaypoint").get<int>();
    Require(direction.startBuoy >= 0 && static_cast<size_t>(direction.startBuoy) < buoyCount,
            "start buoy out of range");
    Require(direction.startWaypoint >= 0 &&
                static_cast<size_t>(direction.startWaypoint) < waypointCount,
            "start waypoint out of range");
    direction.startLineMetres = value.at("startLineMetres").get<float>();
    if (value.contains("finishLine")) {
        direction.finishLine = ReadPose(value["finishLine"]);
    }
    direction.grid = Poses(value.at("grid"));
    for (const json& item : value.at("checkpoints")) {
        direction.checkpoints.push_back(Box(Array(item, 7), 0));
    }
    return direction;
}

TrackMeshKind MeshKind(const std::string& kind) {
    if (kind == "road") {
        return TrackMeshKind::Road;
    }
    if (kind == "wall") {
        return TrackMeshKind::Wall;
    }
    Require(kind == "terrain", "unknown mesh kind");
    return TrackMeshKind::Terrain;
}

TrackMesh ReadMesh(const json& value) {
    TrackMesh mesh;
    mesh.name = value.at("name").get<std::string>();
    mesh.kind = MeshKind(value.at("kind").get<std::string>());
    mesh.surface = value.at("surface").get<std::string>();
    const json& vertices = value.at("vertices");
    const json& indices = value.at("indices");
    Require(vertices.is_array() && vertices.size() % 3 == 0, "vertices are not triples");
    Require(indices.is_array() && indices.size() % 3 == 0, "indices are not triangles");
    mesh.vertices.reserve(vertices.size() / 3);
    for (size_t i = 0; i < vertices.size(); i += 3) {
        mesh.vertices.push_back(Vec3(vertices, i));
    }
    mesh.indices.reserve(indices.size());
    for (const json& index : indices) {
        const auto i = index.get<int64_t>();
        Require(i >= 0 && static_cast<uint64_t>(i) < mesh.vertices.size(),
                "index beyond the vertices");
        mesh.indices.push_back(static_cast<uint32_t>(i));
    }
    return mesh;
}

void ReadMarkers(const json& root, TrackAsset& track) {
    Require(root.at("format").get<int>() == kFormatVersion, "unknown format");
    track.name = root.at("name").get<std::string>();
    track.scene = root.at("scene").get<std::string>();
    track.lengthMetres = root.at("lengthMetres").get<float>();
    track.width = root.at("width").get<float>();
    track.buoySpacing = root.at("buoySpacing").get<float>();
    track.buoys = Poses(root.at("buoys"));
    track.waypoints = Poses(root.at("waypoints"));
    Require(!track.buoys.empty() && !track.waypoints.empty(), "no buoys or no waypoints");

    const json& directions = root.at("directions");
    track.normal =
        ReadDirection(directions.at("normal"), track.buoys.size(), track.waypoints.size());
    if (directions.contains("reversed")) {
        track.reversed =
            ReadDirection(directions["reversed"], track.buoys.size(), track.waypoints.size());
    }
    for (const json& item : root.at("cameraRigs")) {
        CameraRig rig{
            item.at("name").get<std::string>(), item.at("direction").get<std::string>(), {}};
        for (const json& p : item.at("poses")) {
            const json& a = Array(p, 5);
            rig.poses.push_back({Vec3(a), a[3].get<float>(), a[4].get<float>()});
        }
        track.cameraRigs.push_back(std::move(rig));
    }
    for (const json& item : root.at("corners")) {
        const json& waypoints = Array(item.at("waypoints"), 2);
        const json& buoys = Array(item.at("buoys"), 2);
        track.corners.push_back({item.at("start").get<float>(), item.at("end").get<float>(),
                                 item.at("radius").get<float>(), item.at("angle").get<float>(),
                                 waypoints[0].get<int>(), waypoints[1].get<int>(),
                                 buoys[0].get<int>(), buoys[1].get<int>()});
    }
    track.arrows = Poses(root.at("arrows"));
    for (const json& item : root.at("gates")) {
        const json& a = Array(item, 8);
        track.gates.push_back({a[0].get<int>(), Box(a, 1)});
    }
}

// Where the vertical line through (x, z) meets triangle abc, if it does.
std::optional<float> HeightInTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                      float x, float z) {
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(det) < 1e-9f) {
        return std::nullopt;
    }
    const float w0 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float w1 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float w2 = 1.0f - w0 - w1;
    constexpr float kEdge = -1e-5f;
    if (w0 < kEdge || w1 < kEdge || w2 < kEdge) {
        return std::nullopt;
    }
    return w0 * a.y + w1 * b.y + w2 * c.y;
}

}  // namespace

glm::quat TrackPose::Rotation() const {
    return engine::math::Euler(0.0f, yawDegrees, 0.0f);
}

std::optional<TrackAsset> TrackAsset::Load(setup::TrackInfo::Track track) {
    return Load(setup::TrackInfo::TrackName(track));
}

std::optional<TrackAsset> TrackAsset::Load(std::string_view name) {
    const std::string folder = "Tracks/" + std::string(name) + "/";
    const auto markers = engine::Resources::LoadText(folder + "track");
    const auto mesh = engine::Resources::LoadText(folder + "mesh");
    if (!markers || !mesh) {
        return std::nullopt;
    }
    return Parse(*markers, *mesh);
}

std::optional<TrackAsset> TrackAsset::Parse(std::string_view markersJson,
                                            std::string_view meshJson) {
    const json markers = json::parse(markersJson, nullptr, false);
    const json mesh = json::parse(meshJson, nullptr, false);
    if (markers.is_discarded() || mesh.is_discarded()) {
        return std::nullopt;
    }
    try {
        TrackAsset track;
        ReadMarkers(markers, track);
        Require(mesh.at("format").get<int>() == kFormatVersion, "unknown mesh format");
        for (const json& item : mesh.at("meshes")) {
            track.meshes.push_back(ReadMesh(item));
        }
        Require(std::any_of(track.meshes.begin(), track.meshes.end(),
                            [](const TrackMesh& m) { return m.kind == TrackMeshKind::Road; }),
                "no road mesh");
        return track;
    } catch (const json::exception&) {
        return std::nullopt;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

const TrackDirection& TrackAsset::Direction(bool reversedDirection) const {
    return reversedDirection && reversed ? *reversed : normal;
}

const CameraRig* TrackAsset::FindCameraRig(std::string_view rigName) const {
    for (const CameraRig& rig : cameraRigs) {
        if (rig.name == rigName) {
            return &rig;
        }
    }
    return nullptr;
}

std::optional<float> TrackAsset::RoadHeightAt(float x, float z) const {
    std::optional<float> best;
    for (const TrackMesh& mesh : meshes) {
        if (mesh.kind != TrackMeshKind::Road) {
            continue;
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto y =
                HeightInTriangle(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                 mesh.vertices[mesh.indices[i + 2]], x, z);
            if (y && (!best || *y > *best)) {
                best = y;
            }
        }
    }
    return best;
}

}  // namespace race
