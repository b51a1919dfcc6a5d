/*
 * Turns a track's two JSON texts into a checked TrackAsset and answers lookups on it. Load fetches
 * the texts and hands them to Parse, which reads the markers, tests whether they can carry a race,
 * then reads the meshes and tests their ray-grid size. The helpers report bad data by throwing,
 * and Parse turns that into an empty result and one line naming the file at fault. The order
 * matters: start indexes are checked against the buoys and waypoints read before them, and mesh
 * indices against the vertices. The lookups rely on these checks and do not repeat them.
 */
#include "race/TrackAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Resources.h"
#include "engine/physics/StaticMeshGrid.h"
#include "foundation/JsonNumbers.h"
#include "race/TrackMeshJson.h"

namespace race {

namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;

using Malformed = JsonNumbers::Malformed;

// The exception ends the whole read, so code after a Require may rely on its condition.
void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw Malformed(what);
    }
}

// Returns its argument, so a caller can index the tuple right after the check. The size must match
// exactly: a pose of five numbers is refused just like one of three.
const json& Array(const json& value, size_t size) {
    Require(value.is_array() && value.size() == size, "wrong tuple size");
    for (const json& item : value) {
        Require(item.is_number(), "tuple of non-numbers");
    }
    return value;
}

TrackPose ReadPose(const json& value) {
    const json& a = Array(value, 4);
    return {JsonNumbers::Vec3(a), JsonNumbers::Float(a[3])};
}

// Reads seven numbers from offset on: three for the centre, one for the heading, three for the
// size. A checkpoint starts at 0, a gate at 1 because its number comes first. The caller has
// already checked the tuple's length.
CheckpointBox Box(const json& value, size_t offset) {
    return {{JsonNumbers::Vec3(value, offset), JsonNumbers::Float(value[offset + 3])},
            JsonNumbers::Vec3(value, offset + 4)};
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
    direction.startBuoy = JsonNumbers::Int(value.at("startBuoy"), "the start buoy");
    direction.startWaypoint = JsonNumbers::Int(value.at("startWaypoint"), "the start waypoint");
    // Both start indexes are tested for a negative value before the cast to size_t, which would
    // turn -1 into a huge number. With 400 buoys, 399 is the last start buoy accepted.
    Require(direction.startBuoy >= 0 && static_cast<size_t>(direction.startBuoy) < buoyCount,
            "the start buoy is out of range");
    Require(direction.startWaypoint >= 0 &&
                static_cast<size_t>(direction.startWaypoint) < waypointCount,
            "the start waypoint is out of range");
    direction.startLineMetres = JsonNumbers::Float(value.at("startLineMetres"));
    // A missing finish line is allowed here. RequireRaceable takes it as the sign of a course that
    // is driven through gates.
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
    // Any other word throws here, so the return below is reached for terrain alone.
    Require(kind == "terrain", "unknown mesh kind");
    return TrackMeshKind::Terrain;
}

// The message JsonNumbers::Whole gives for an index that failed, as it reads it.
std::string IndexFailure(const TrackMeshJson::Indices& indices, int64_t lastVertex) {
    // The tests go from the coarsest failure to the finest: not a number, then out of range, then
    // not whole. With lastVertex 9, 12.5 is out of range and 3.5 is not a whole number. The
    // negated range test also catches NaN, which fails both comparisons.
    const char* why = " is not a whole number";
    if (!indices.failedNumber) {
        why = " is not a number";
    } else if (!(indices.failedValue >= 0.0 &&
                 indices.failedValue <= static_cast<double>(lastVertex))) {
        why = " is out of range";
    }
    return std::string("a vertex index") + why;
}

// One entry of "meshes"; its number lists come from lists when they were read on the way.
TrackMesh ReadMesh(const json& value, TrackMeshJson::Lists* lists) {
    TrackMesh mesh;
    mesh.name = value.at("name").get<std::string>();
    mesh.kind = MeshKind(value.at("kind").get<std::string>());
    mesh.surface = value.at("surface").get<std::string>();
    const json& vertices = value.at("vertices");
    const json& indices = value.at("indices");
    // A list read on the way stands in for the document's array only where the document does have
    // an array there. Otherwise the pointer stays null and the checks below refuse the value by
    // its type.
    TrackMeshJson::Vertices* readVertices =
        lists != nullptr && lists->vertices && vertices.is_array() ? &*lists->vertices : nullptr;
    TrackMeshJson::Indices* readIndices =
        lists != nullptr && lists->indices && indices.is_array() ? &*lists->indices : nullptr;
    const size_t vertexValues = readVertices ? readVertices->values : vertices.size();
    const size_t indexValues = readIndices ? readIndices->values : indices.size();
    // Three values make a vertex and three indices a triangle. The count comes from the same
    // source the values are taken from below, so a leftover value is noticed on either path.
    Require(vertices.is_array() && vertexValues % 3 == 0, "vertices are not triples");
    Require(indices.is_array() && indexValues % 3 == 0, "indices are not triangles");
    if (readVertices != nullptr) {
        if (readVertices->failedAt) {
            throw Malformed(readVertices->failure);
        }
        mesh.vertices = std::move(readVertices->triples);
    } else {
        mesh.vertices.reserve(vertices.size() / 3);
        for (size_t i = 0; i < vertices.size(); i += 3) {
            mesh.vertices.push_back(JsonNumbers::Vec3(vertices, i));
        }
    }
    // Signed on purpose: a mesh without vertices gives -1, so every index it has is out of range.
    // An unsigned type would wrap and let them pass.
    const auto lastVertex = static_cast<int64_t>(mesh.vertices.size()) - 1;
    if (readIndices != nullptr) {
        // The first index that fails: one no vertices could make good, or one beyond these.
        const size_t failed = readIndices->failedAt.value_or(readIndices->numbers.size());
        const auto beyond =
            std::find_if(readIndices->numbers.begin(),
                         readIndices->numbers.begin() + static_cast<ptrdiff_t>(failed),
                         [lastVertex](uint32_t i) { return static_cast<int64_t>(i) > lastVertex; });
        Require(beyond == readIndices->numbers.begin() + static_cast<ptrdiff_t>(failed),
                "a vertex index is out of range");
        if (readIndices->failedAt) {
            throw Malformed(IndexFailure(*readIndices, lastVertex));
        }
        // Moving the numbers avoids copying a large mesh but empties the list, so an entry of
        // lists can be read once.
        mesh.indices = std::move(readIndices->numbers);
    } else {
        mesh.indices.reserve(indices.size());
        for (const json& index : indices) {
            mesh.indices.push_back(
                static_cast<uint32_t>(JsonNumbers::Whole(index, 0, lastVertex, "a vertex index")));
        }
    }
    return mesh;
}

void ReadMarkers(const json& root, TrackAsset& track) {
    // The version is tested before the other fields, whose layout depends on it.
    Require(JsonNumbers::Int(root.at("format"), "the format") == kFormatVersion, "unknown format");
    track.name = root.at("name").get<std::string>();
    track.scene = root.at("scene").get<std::string>();
    track.lengthMetres = JsonNumbers::Float(root.at("lengthMetres"));
    track.width = JsonNumbers::Float(root.at("width"));
    track.buoySpacing = JsonNumbers::Float(root.at("buoySpacing"));
    track.buoys = Poses(root.at("buoys"));
    track.waypoints = Poses(root.at("waypoints"));
    // Standings and start positions need at least one of each. With an empty list no start index
    // could pass ReadDirection either, but this message names the cause.
    Require(!track.buoys.empty() && !track.waypoints.empty(), "no buoys or no waypoints");

    const json& directions = root.at("directions");
    track.normal =
        ReadDirection(directions.at("normal"), track.buoys.size(), track.waypoints.size());
    // Without a reversed entry the optional stays empty and Direction falls back to the normal
    // one.
    if (directions.contains("reversed")) {
        track.reversed =
            ReadDirection(directions["reversed"], track.buoys.size(), track.waypoints.size());
    }
    for (const json& item : root.at("cameraRigs")) {
        CameraRig rig{
            item.at("name").get<std::string>(), item.at("direction").get<std::string>(), {}};
        for (const json& p : item.at("poses")) {
            // Position, then yaw, then pitch, which is why a camera pose has five numbers where a
            // TrackPose has four.
            const json& a = Array(p, 5);
            rig.poses.push_back(
                {JsonNumbers::Vec3(a), JsonNumbers::Float(a[3]), JsonNumbers::Float(a[4])});
        }
        track.cameraRigs.push_back(std::move(rig));
    }
    for (const json& item : root.at("corners")) {
        // Each pair is entry then exit in driving order, so the first may be the larger and the
        // order is not checked.
        const json& waypoints = Array(item.at("waypoints"), 2);
        const json& buoys = Array(item.at("buoys"), 2);
        track.corners.push_back(
            {JsonNumbers::Float(item.at("start")), JsonNumbers::Float(item.at("end")),
             JsonNumbers::Float(item.at("radius")), JsonNumbers::Float(item.at("angle")),
             JsonNumbers::Int(waypoints[0], "a corner's waypoint"),
             JsonNumbers::Int(waypoints[1], "a corner's waypoint"),
             JsonNumbers::Int(buoys[0], "a corner's buoy"),
             JsonNumbers::Int(buoys[1], "a corner's buoy")});
    }
    track.arrows = Poses(root.at("arrows"));
    for (const json& item : root.at("gates")) {
        const json& a = Array(item, 8);
        track.gates.push_back({JsonNumbers::Int(a[0], "a gate's number"), Box(a, 1)});
    }
}

// What a race needs of the markers beyond their shape: a slot on the grid for every car, and
// a way round: on a circuit a route of waypoints and the checkpoints that count the laps; on
// a course without a finish line the pool of gates, numbered 1 to N, that its courses use.
void RequireRaceable(const TrackAsset& track) {
    // One direction with a finish line is enough to make the track a circuit. The grid size is
    // tested for both directions, the checkpoints only for a direction that has a finish line.
    bool circuit = false;
    for (const auto& [label, direction] :
         {std::pair{"normal", &track.normal},
          std::pair{"reversed", track.reversed ? &*track.reversed : nullptr}}) {
        if (direction == nullptr) {
            continue;
        }
        Require(direction->grid.size() >= TrackAsset::kGridSlots,
                std::string("the ") + label + " grid has " +
                    std::to_string(direction->grid.size()) + " slots, a race needs " +
                    std::to_string(TrackAsset::kGridSlots));
        if (direction->finishLine) {
            circuit = true;
            Require(!direction->checkpoints.empty(),
                    std::string("the ") + label + " direction has no checkpoints");
        }
    }
    if (circuit) {
        Require(track.waypoints.size() >= 2,
                "a circuit needs a route of at least two waypoints, it has " +
                    std::to_string(track.waypoints.size()));
        // A circuit is done here, so gates it may list are not tested for their numbering.
        return;
    }
    Require(!track.gates.empty(), "a course without a finish line needs gates, it has none");
    std::vector<int> numbers;
    for (const DesertGate& gate : track.gates) {
        numbers.push_back(gate.number);
    }
    // Sorting a copy lets the file list its gates in any order. Numbers 1, 2, 2 fail at the third
    // place, where 3 is expected, and 2, 3 fail at the first, so duplicates and gaps are both
    // caught.
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        Require(numbers[i] == static_cast<int>(i) + 1,
                "the gates are not numbered 1 to " + std::to_string(numbers.size()));
    }
}

// The ray grid's work grows with the columns each triangle's box covers; a mesh beyond its cap
// would cost gigabytes.
void RequireGridSized(const std::vector<TrackMesh>& meshes) {
    // A throwaway grid, filled just to learn its size. The meshes must have passed ReadMesh first,
    // since their indices are used here.
    engine::StaticMeshGrid grid;
    for (const TrackMesh& mesh : meshes) {
        grid.AddMesh(mesh.vertices, mesh.indices);
    }
    const std::optional<uint64_t> entries = grid.MemberCount();
    // No count means the extent could not be measured. This has to come before the next test,
    // which reads the value.
    Require(entries.has_value(), "the meshes lie farther apart than a float can measure");
    Require(*entries <= engine::StaticMeshGrid::kMaxMembers,
            "the meshes would take " + std::to_string(*entries) + " ray-grid entries, at most " +
                std::to_string(engine::StaticMeshGrid::kMaxMembers) + " are allowed");
}

// Where the vertical line through (x, z) meets triangle abc, if it does.
std::optional<float> HeightInTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                      float x, float z) {
    // Twice the triangle's signed area seen from above. Near 0 the triangle is vertical or
    // degenerate and has no single height at a point, and dividing by it would blow up the
    // weights.
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(det) < 1e-9f) {
        return std::nullopt;
    }
    // The weights say how much each corner counts at the point. For corners (0, 0), (1, 0), (0, 1)
    // in x and z and the point (0.25, 0.25) they are 0.5, 0.25 and 0.25, so corner heights 0, 4
    // and 8 give 3.
    const float w0 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float w1 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float w2 = 1.0f - w0 - w1;
    // A little slack below 0, so that rounding does not make a point on a shared edge miss both
    // triangles.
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

std::optional<TrackAsset> TrackAsset::Load(setup::TrackInfo::Track track, std::string* problem) {
    return Load(setup::TrackInfo::TrackName(track), problem);
}

std::optional<TrackAsset> TrackAsset::Load(std::string_view name, std::string* problem) {
    const std::string folder = "Tracks/" + std::string(name) + "/";
    const auto markers = engine::Resources::LoadTextAsset(folder + "track");
    const auto mesh = engine::Resources::LoadTextAsset(folder + "mesh");
    // When both files are missing the message names the track file, because the markers are tested
    // first.
    if (!markers || !mesh) {
        if (problem != nullptr) {
            const std::string missing = folder + (markers ? "mesh" : "track");
            *problem = (engine::Resources::AssetsDir() / missing).string() + ": no such file";
        }
        return std::nullopt;
    }
    return Parse(markers->text, mesh->text, problem, markers->file.string(), mesh->file.string());
}

std::optional<TrackAsset> TrackAsset::Parse(std::string_view markersJson, std::string_view meshJson,
                                            std::string* problem, std::string_view markersFile,
                                            std::string_view meshFile) {
    // refuse captures this variable by reference and names the file it holds at that moment. It
    // therefore has to be switched before each stage that reads from the other file.
    std::string_view file = markersFile;
    const auto refuse = [&](const std::string& what) {
        if (problem != nullptr) {
            *problem = std::string(file) + ": " + what;
        }
        return std::nullopt;
    };
    // With exceptions off, a syntax error gives a discarded value instead of a throw, and this
    // call stands outside the try block.
    const json markers = json::parse(markersJson, nullptr, false);
    if (markers.is_discarded()) {
        return refuse("not JSON");
    }
    file = meshFile;
    std::optional<TrackMeshJson> mesh = TrackMeshJson::Parse(meshJson);
    if (!mesh) {
        return refuse("not JSON");
    }
    try {
        TrackAsset track;
        file = markersFile;
        // The markers are read and judged before the meshes are built, so a track that cannot be
        // raced is refused before that larger work.
        ReadMarkers(markers, track);
        RequireRaceable(track);
        file = meshFile;
        Require(JsonNumbers::Int(mesh->document.at("format"), "the format") == kFormatVersion,
                "unknown mesh format");
        const json& meshes = mesh->document.at("meshes");
        size_t entry = 0;
        for (const json& item : meshes) {
            // Lists and meshes are paired by position. A mesh beyond the end of the lists gets
            // null and is read from the document itself.
            TrackMeshJson::Lists* lists =
                meshes.is_array() && entry < mesh->lists.size() ? &mesh->lists[entry] : nullptr;
            track.meshes.push_back(ReadMesh(item, lists));
            ++entry;
        }
        // RoadHeightAt looks at road meshes alone, so without one it would never find a height.
        Require(std::any_of(track.meshes.begin(), track.meshes.end(),
                            [](const TrackMesh& m) { return m.kind == TrackMeshKind::Road; }),
                "no road mesh");
        RequireGridSized(track.meshes);
        return track;
    } catch (const json::exception& e) {
        return refuse(e.what());
    } catch (const Malformed& e) {
        return refuse(e.what());
    }
}

const TrackDirection& TrackAsset::Direction(bool reversedDirection) const {
    return reversedDirection && reversed ? *reversed : normal;
}

const CameraRig* TrackAsset::FindCameraRig(std::string_view rigName) const {
    // The first rig with the name wins, whatever its direction. The pointer leads into this
    // asset's vector and is good only as long as that vector stays unchanged.
    for (const CameraRig& rig : cameraRigs) {
        if (rig.name == rigName) {
            return &rig;
        }
    }
    return nullptr;
}

std::optional<float> TrackAsset::RoadHeightAt(float x, float z) const {
    // Where road lies over road, the highest surface wins: heights of 2 and 9 under one point give
    // 9. The search walks every road triangle, so its cost grows with the mesh.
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
