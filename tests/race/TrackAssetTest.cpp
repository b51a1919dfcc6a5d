/*
 * Checks the shipped tracks against the numbers and positions the race relies on, then feeds small
 * hand-written tracks to the parser to pin down what it accepts and refuses. The first half loads
 * each track once through a shared cache and measures its poses against the road surface and the
 * finish line. The second half starts from one valid pair of marker and mesh texts, damages it by
 * text replacement, and checks that the reported problem names the right source and reason. The
 * extra points of the desert courses get the same treatment at the end.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Resources.h"
#include "opponents/DesertExtraPoints.h"
#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace race {
namespace {

using Track = setup::TrackInfo::Track;

// Parsing the meshes is the slow part; every test shares one load per track.
const TrackAsset& Shipped(Track track) {
    // Tests hold the returned reference while asking for other tracks. That works because
    // inserting into a std::map leaves its existing elements where they are; a container that
    // moves its elements would leave those references dangling.
    static std::map<Track, TrackAsset> loaded;
    auto it = loaded.find(track);
    if (it == loaded.end()) {
        auto asset = TrackAsset::Load(track);
        if (!asset) {
            ADD_FAILURE() << "track " << setup::TrackInfo::TrackName(track) << " does not load";
            // ADD_FAILURE does not stop the caller, so it still needs a valid reference, and an
            // empty asset that lives for the whole run provides one. The failure is not stored in
            // the map, so the next request for the track tries the load again.
            static const TrackAsset empty;
            return empty;
        }
        it = loaded.emplace(track, std::move(*asset)).first;
    }
    return it->second;
}

constexpr Track kAllTracks[] = {Track::Monza, Track::Canyon, Track::Country, Track::Desert,
                                Track::Test};

// Signed distance from `from` to `to` along a heading, on the ground plane.
float Along(const TrackPose& from, const glm::vec3& to) {
    // Yaw 0 points along +z and yaw 90 along +x. From a line at z = 5 with yaw 0, a point at z = 0
    // gives -5: negative means behind the line, positive means past it. Height plays no part.
    const float yaw = from.yawDegrees * engine::math::kDeg2Rad;
    return (to.x - from.position.x) * std::sin(yaw) + (to.z - from.position.z) * std::cos(yaw);
}

// Passes when the point is at most 5 cm below the surface and at most maxAbove over it. A point
// with no road beneath it fails with its own message, so a position beside the track can be told
// from one at the wrong height.
testing::AssertionResult OnRoad(const TrackAsset& track, const glm::vec3& p, float maxAbove) {
    const auto surface = track.RoadHeightAt(p.x, p.z);
    if (!surface) {
        return testing::AssertionFailure() << "no road under (" << p.x << ", " << p.z << ")";
    }
    const float above = p.y - *surface;
    if (above < -0.05f || above > maxAbove) {
        return testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is "
                                           << above << " m above the road";
    }
    return testing::AssertionSuccess();
}

TEST(TrackAssetTest, ShippedTracksCarryTheirSceneAndStartIndexes) {
    struct Case {
        Track track;
        const char* scene;
        bool hasReversed;
        int normalStartBuoy;
        int reversedStartBuoy;
        bool normalAgainstIndex;
        int minBuoys;
    };
    // The minimum buoy counts keep the race's indexes valid: Monza starts at buoy 342 and so needs
    // 343 buoys, Canyon starts at 243 and needs 244. Country needs 431 because its start window
    // runs up to buoy 430, beyond both of its start buoys.
    const Case cases[] = {
        {Track::Monza, "Monza Track", true, 342, 342, false, 343},
        {Track::Canyon, "Canyon Track", true, 243, 243, true, 244},
        {Track::Country, "Country Track", true, 427, 355, false, 431},
        {Track::Desert, "Desert", false, 0, 0, false, 16},
        {Track::Test, "Test Track", true, 0, 0, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const TrackAsset& track = Shipped(c.track);
        EXPECT_EQ(track.scene, c.scene);
        EXPECT_EQ(track.name, setup::TrackInfo::TrackName(c.track));
        EXPECT_GE(static_cast<int>(track.buoys.size()), c.minBuoys);
        EXPECT_EQ(track.normal.startBuoy, c.normalStartBuoy);
        EXPECT_EQ(track.normal.indexAgainstDriving, c.normalAgainstIndex);
        // This has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_EQ(track.reversed.has_value(), c.hasReversed);
        if (c.hasReversed) {
            EXPECT_EQ(track.reversed->startBuoy, c.reversedStartBuoy);
            // Driving the other way round the same buoys turns the index order about, so the two
            // directions must carry opposite flags.
            EXPECT_NE(track.reversed->indexAgainstDriving, c.normalAgainstIndex);
        }
        EXPECT_EQ(track.normal.grid.size(), 8u);
    }
    EXPECT_EQ(Shipped(Track::Monza).waypoints.size(), 557u);
}

TEST(TrackAssetTest, PositionsTheRaceMovesObjectsToLieOnTheRoad) {
    struct Case {
        Track track;
        const char* what;
        glm::vec3 position;
    };
    // These coordinates are written out here rather than read from the asset, so a track whose
    // road is moved or reshaped fails until the two agree again.
    const Case cases[] = {
        {Track::Monza, "normal pole", {0.0f, 1.0f, 15.98174f}},
        {Track::Monza, "reversed pole", {33.4931f, 1.0f, 16.10084f}},
        {Track::Canyon, "pole", {39.32205f, 93.59132f, 129.0846f}},
        {Track::Country, "overtake slot 0", {-98.07306f, 0.7916461f, -115.2094f}},
        {Track::Country, "overtake slot 1", {-90.16655f, 0.6985639f, -111.447f}},
        {Track::Country, "overtake slot 2", {-89.25921f, 0.7541189f, -113.2719f}},
        {Track::Country, "overtake slot 3", {-91.18973f, 0.7109491f, -109.4223f}},
        {Track::Country, "domination finish line", {-537.9615f, 13.2504f, 18.3199f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackAsset& track = Shipped(c.track);
        EXPECT_TRUE(OnRoad(track, c.position, 1.5f));
        // Far enough from the walls for a car, not just inside the mesh.
        for (const float side : {-1.5f, 1.5f}) {
            // The probes go 1.5 m out along the world's x and z axes, not along the car's own, so
            // the check needs no heading. They ask only whether there is road there, not how high
            // it is.
            EXPECT_TRUE(track.RoadHeightAt(c.position.x + side, c.position.z).has_value());
            EXPECT_TRUE(track.RoadHeightAt(c.position.x, c.position.z + side).has_value());
        }
    }
}

TEST(TrackAssetTest, PolePositionsWaitBehindTheStartLine) {
    struct Case {
        Track track;
        bool reversed;
        glm::vec3 pole;
    };
    // Canyon uses one pole position for both directions, so that single point has to lie behind
    // two different finish lines, each judged by its own heading.
    const Case cases[] = {
        {Track::Monza, false, {0.0f, 1.0f, 15.98174f}},
        {Track::Monza, true, {33.4931f, 1.0f, 16.10084f}},
        {Track::Canyon, false, {39.32205f, 93.59132f, 129.0846f}},
        {Track::Canyon, true, {39.32205f, 93.59132f, 129.0846f}},
    };
    for (const Case& c : cases) {
        const TrackDirection& direction = Shipped(c.track).Direction(c.reversed);
        ASSERT_TRUE(direction.finishLine.has_value());
        // Along() is negative behind the line, so the sign is turned to give a positive distance.
        // The pole must be more than 1 m and less than 30 m back.
        const float behind = -Along(*direction.finishLine, c.pole);
        EXPECT_GT(behind, 1.0f) << setup::TrackInfo::TrackName(c.track) << " reversed "
                                << c.reversed;
        EXPECT_LT(behind, 30.0f) << setup::TrackInfo::TrackName(c.track) << " reversed "
                                 << c.reversed;
    }
}

TEST(TrackAssetTest, GridCheckpointsAndBuoysLieOnTheRoad) {
    for (const Track t : kAllTracks) {
        const TrackAsset& track = Shipped(t);
        SCOPED_TRACE(track.name);
        for (const bool reversed : {false, true}) {
            // A track without a reversed layout hands back its normal one here, so for the Desert
            // both passes check the same data.
            const TrackDirection& direction = track.Direction(reversed);
            for (const TrackPose& slot : direction.grid) {
                EXPECT_TRUE(OnRoad(track, slot.position, 1.0f));
                // A direction may have no finish line, and then there is nothing for the grid to
                // be behind. Where there is one, every slot must be strictly behind it.
                if (direction.finishLine) {
                    EXPECT_LT(Along(*direction.finishLine, slot.position), 0.0f);
                }
            }
            for (const CheckpointBox& box : direction.checkpoints) {
                // The pose may sit above the surface by up to the box's full height. The width
                // check makes the box at least as wide as the track.
                EXPECT_TRUE(OnRoad(track, box.pose.position, box.size.y));
                EXPECT_GE(box.size.x, track.width);
            }
        }
        // Every seventh buoy is a sample that keeps the number of road height queries down. Buoys
        // get only 5 cm of play above the road because they mark the surface itself.
        for (size_t i = 0; i < track.buoys.size(); i += 7) {
            EXPECT_TRUE(OnRoad(track, track.buoys[i].position, 0.05f)) << "buoy " << i;
        }
    }
}

TEST(TrackAssetTest, BuoysFaceTheirNextBuoyAtAnEvenSpacing) {
    for (const Track t : kAllTracks) {
        const TrackAsset& track = Shipped(t);
        SCOPED_TRACE(track.name);
        const size_t count = track.buoys.size();
        for (size_t i = 0; i < count; ++i) {
            const TrackPose& buoy = track.buoys[i];
            // The modulo joins the last buoy to the first, so the buoys must form a closed loop
            // with no wider gap at the seam.
            const glm::vec3 next = track.buoys[(i + 1) % count].position;
            const glm::vec3 forward = buoy.Rotation() * engine::math::kForward;
            glm::vec3 step = next - buoy.position;
            EXPECT_NEAR(glm::length(step), track.buoySpacing, 0.1f * track.buoySpacing);
            // Spacing is measured in full 3D, so the height is dropped only after that check. The
            // heading is then compared on the ground plane, where a dot product above 0.97 allows
            // about 14 degrees of error; a slope left in the step would eat into that.
            step.y = 0.0f;
            EXPECT_GT(glm::dot(glm::normalize(step), forward), 0.97f) << "buoy " << i;
        }
    }
}

TEST(TrackAssetTest, StartLinesSitWhereTheRaceTablesExpectThem) {
    // Monza's start line lies at waypoint 341, just before start buoy 342.
    const TrackAsset& monza = Shipped(Track::Monza);
    ASSERT_TRUE(monza.normal.finishLine.has_value());
    ASSERT_EQ(monza.waypoints.size(), 557u);
    const TrackPose line = *monza.normal.finishLine;
    // Waypoint 341 is behind the line and 342 past it, so the line lies between the two. The
    // distance check rules out a line that separates them only by its heading, from far off to the
    // side.
    EXPECT_LT(Along(line, monza.waypoints[341].position), 0.0f);
    EXPECT_GT(Along(line, monza.waypoints[342].position), 0.0f);
    EXPECT_LT(glm::distance(line.position, monza.waypoints[341].position), monza.buoySpacing);

    // The Canyon's waypoints are laid against its normal driving direction.
    const TrackAsset& canyon = Shipped(Track::Canyon);
    ASSERT_TRUE(canyon.normal.finishLine.has_value());
    ASSERT_GT(canyon.waypoints.size(), 244u);
    const TrackPose canyonLine = *canyon.normal.finishLine;
    // Waypoint 243 is farther along the normal driving direction than 244, which shows that the
    // indexes fall as the car drives on.
    EXPECT_GT(Along(canyonLine, canyon.waypoints[243].position),
              Along(canyonLine, canyon.waypoints[244].position));
    EXPECT_LT(glm::distance(canyonLine.position, canyon.waypoints[244].position),
              2.0f * canyon.buoySpacing);

    // Both Country grids wait inside the buoy window 353..430 that the three-lap race keeps
    // out of its standings.
    const TrackAsset& country = Shipped(Track::Country);
    for (const bool reversed : {false, true}) {
        for (const TrackPose& slot : country.Direction(reversed).grid) {
            // The asset stores no buoy index for a grid slot, so the closest buoy stands for it.
            // Both ends of the window count as inside.
            const auto nearest =
                std::min_element(country.buoys.begin(), country.buoys.end(),
                                 [&](const TrackPose& a, const TrackPose& b) {
                                     return glm::distance(a.position, slot.position) <
                                            glm::distance(b.position, slot.position);
                                 });
            const auto index = nearest - country.buoys.begin();
            EXPECT_GE(index, 353);
            EXPECT_LE(index, 430);
        }
    }
}

TEST(TrackAssetTest, EveryTrackButTheDesertHasCornersAndWalls) {
    for (const Track t : {Track::Monza, Track::Canyon, Track::Country, Track::Test}) {
        const TrackAsset& track = Shipped(t);
        SCOPED_TRACE(track.name);
        EXPECT_FALSE(track.corners.empty());
        for (const TrackCorner& corner : track.corners) {
            // For a radius taken along the middle of the road, anything up to half the width would
            // fold the inner edge over itself.
            EXPECT_GT(corner.radiusMetres, track.width / 2.0f);
        }
        const auto walls =
            std::count_if(track.meshes.begin(), track.meshes.end(),
                          [](const TrackMesh& m) { return m.kind == TrackMeshKind::Wall; });
        EXPECT_EQ(walls, 2);
    }
    EXPECT_NE(Shipped(Track::Monza).FindCameraRig("aznomCam"), nullptr);
    EXPECT_NE(Shipped(Track::Country).FindCameraRig("highwayCam"), nullptr);
    EXPECT_NE(Shipped(Track::Canyon).FindCameraRig("canyonCam"), nullptr);
    // The Desert has no such rig, and an unknown rig name gives a null pointer rather than some
    // other rig.
    EXPECT_EQ(Shipped(Track::Desert).FindCameraRig("canyonCam"), nullptr);
    EXPECT_FALSE(Shipped(Track::Country).arrows.empty());
}

TEST(TrackAssetTest, DesertHasANumberedGatePoolAndItsExtraPointsOnThePlain) {
    const TrackAsset& desert = Shipped(Track::Desert);
    ASSERT_GE(desert.gates.size(), 21u);
    for (size_t i = 0; i < desert.gates.size(); ++i) {
        // Gate numbers start at 1 and follow the list order without gaps, so the gate at index 0
        // is number 1. The parser cases further down show that a gap in the numbering is refused.
        EXPECT_EQ(desert.gates[i].number, static_cast<int>(i) + 1);
        EXPECT_TRUE(OnRoad(desert, desert.gates[i].box.pose.position, desert.gates[i].box.size.y));
    }
    // One waypoint is enough here because the Desert is a course driven by gates; a track with a
    // finish line is refused with fewer than two.
    EXPECT_EQ(desert.waypoints.size(), 1u);
    for (const int course : {1, 2, 3}) {
        SCOPED_TRACE(course);
        const auto extras = opponents::DesertExtraPoints::Load(course);
        ASSERT_TRUE(extras.has_value());
        EXPECT_FALSE(extras->points.empty());
        for (const opponents::DesertExtraPoint& point : extras->points) {
            // Points are stored relative to the course's offset, so the offset has to be added
            // before they can be compared with the road.
            EXPECT_TRUE(OnRoad(desert, extras->offset + point.localPosition, 0.05f)) << point.name;
        }
    }
    // Courses are numbered 1 to 3, and the numbers just outside that range give no points.
    EXPECT_FALSE(opponents::DesertExtraPoints::Load(0).has_value());
    EXPECT_FALSE(opponents::DesertExtraPoints::Load(4).has_value());
}

// The smallest track the parser takes: four buoys 10 m apart along z, a finish line at z = 5 and
// exactly the four grid slots a race needs. Poses are written as x, y, z and yaw. The cases below
// edit this text by exact match, so changing even its spacing or number format breaks them.
constexpr const char* kMarkers =
    R"({"format":1,"name":"T","scene":"T Track","lengthMetres":40,"width":10,"buoySpacing":10,)"
    R"("buoys":[[0,0,0,0],[0,0,10,0],[0,0,20,0],[0,0,30,0]],)"
    R"("waypoints":[[0,0,0,0],[0,0,20,0]],)"
    R"("directions":{"normal":{"indexAgainstDriving":false,"startBuoy":1,"startWaypoint":0,)"
    R"("startLineMetres":0,"finishLine":[0,0,5,0],)"
    R"("grid":[[-2,0.5,0,0],[2,0.5,-2,0],[-2,0.5,-4,0],[2,0.5,-6,0]],)"
    R"("checkpoints":[[0,3,5,0,12,6,2]]}},"cameraRigs":[],"corners":[],"arrows":[],"gates":[]})";
// One triangle that climbs 1 m over 40 m of z, so the road height at any point on it is z / 40.
// The vertex order 0, 2, 1 makes its normal point up.
constexpr const char* kMesh =
    R"({"format":1,"meshes":[{"name":"road","kind":"road","surface":"asphalt",)"
    R"("vertices":[-5,0,0,5,0,0,-5,1,40],"indices":[0,2,1]}]})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. A fragment that is not found fails the test and leaves the
    // text as it was, so a case cannot go on quietly with undamaged data.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(TrackAssetTest, SmallValidDataParsesAndAnswersRoadHeights) {
    const auto track = TrackAsset::Parse(kMarkers, kMesh);
    ASSERT_TRUE(track.has_value());
    EXPECT_EQ(track->buoys.size(), 4u);
    EXPECT_FALSE(track->reversed.has_value());
    // With no reversed layout, asking for one gives the normal direction itself, not a copy, which
    // is why the addresses are compared.
    EXPECT_EQ(&track->Direction(true), &track->normal);
    // Halfway along the slope the height is 20 / 40 = 0.5. The point (0, 20) lies exactly on the
    // triangle's slanted edge, so edges count as road, while x = 20 is well outside.
    ASSERT_TRUE(track->RoadHeightAt(0.0f, 20.0f).has_value());
    EXPECT_NEAR(*track->RoadHeightAt(0.0f, 20.0f), 0.5f, 1e-4f);
    EXPECT_FALSE(track->RoadHeightAt(20.0f, 20.0f).has_value());
}

// A mesh of triangles that each span a 10 km square: every one lands in every column of the
// ray grid.
std::string SpanningMesh(int triangles) {
    std::string indices;
    // Every triangle repeats the same three vertices, so the load on the ray grid grows with the
    // count while the ground covered stays the same.
    for (int i = 0; i < triangles; ++i) {
        indices += std::string(i == 0 ? "" : ",") + "0,2,1";
    }
    return R"({"format":1,"meshes":[{"name":"road","kind":"road","surface":"asphalt",)"
           R"("vertices":[-5000,0,-5000,5000,0,-5000,-5000,0,5000],"indices":[)" +
           indices + "]}]}";
}

// A course without a finish line: the Desert's kind.
std::string Course(const std::string& gates) {
    // Taking out the finish line is what turns the sample into a course, and the parser then asks
    // for gates.
    return Replace(Replace(kMarkers, R"("finishLine":[0,0,5,0],)", ""), R"("gates":[])",
                   R"("gates":)" + gates);
}

TEST(TrackAssetTest, DataARaceCannotUseGivesNoTrackAndOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::string markers;
        std::string mesh;
        const char* file;    // the one the problem names
        const char* reason;  // part of what it says
    };
    const std::string m = kMarkers;
    const std::string g = kMesh;
    // The leading 1 is the gate's number, followed by a pose and a box size. Replacing "[1,"
    // therefore renumbers the gate and touches nothing else.
    const std::string gate = "[1,0,0,40,0,12,6,2]";
    // Limits are tried from several sides: just past the end (start buoy 4 of buoys 0 to 3, vertex
    // 3 of 0 to 2), below zero, not whole, and too large for the type, where 1e30 exceeds an int
    // and 1e39 a float. One case lists the indices before the vertices, so the range check cannot
    // rely on the vertices having been read first.
    const Case cases[] = {
        {"markers not JSON", "{", g, "track", "not JSON"},
        {"mesh not JSON", m, "{\"format\":1,", "mesh", "not JSON"},
        {"unknown format", Replace(m, "\"format\":1", "\"format\":2"), g, "track", "format"},
        {"format beyond an int", Replace(m, "\"format\":1", "\"format\":1e30"), g, "track",
         "format is out of range"},
        {"start buoy beyond the buoys", Replace(m, "\"startBuoy\":1", "\"startBuoy\":4"), g,
         "track", "start buoy is out of range"},
        {"negative start buoy", Replace(m, "\"startBuoy\":1", "\"startBuoy\":-1"), g, "track",
         "start buoy is out of range"},
        {"start buoy beyond an int", Replace(m, "\"startBuoy\":1", "\"startBuoy\":1e30"), g,
         "track", "start buoy is out of range"},
        {"start buoy not whole", Replace(m, "\"startBuoy\":1", "\"startBuoy\":1.5"), g, "track",
         "start buoy is not a whole number"},
        {"no buoys", Replace(m, "[[0,0,0,0],[0,0,10,0],[0,0,20,0],[0,0,30,0]]", "[]"), g, "track",
         "no buoys"},
        {"short pose", Replace(m, "[2,0.5,-6,0]", "[2,0.5,-6]"), g, "track", "tuple size"},
        {"pose of strings", Replace(m, "[2,0.5,-6,0]", "[2,\"a\",-6,0]"), g, "track",
         "non-numbers"},
        {"a coordinate beyond a float", Replace(m, "[2,0.5,-6,0]", "[2,0.5,-6e39,0]"), g, "track",
         "beyond a float's range"},
        {"missing directions", Replace(m, "\"directions\"", "\"routes\""), g, "track",
         "directions"},
        {"empty grid", Replace(m, "[[-2,0.5,0,0],[2,0.5,-2,0],[-2,0.5,-4,0],[2,0.5,-6,0]]", "[]"),
         g, "track", "the normal grid has 0 slots, a race needs 4"},
        {"a grid short of slots", Replace(m, ",[2,0.5,-6,0]", ""), g, "track",
         "the normal grid has 3 slots"},
        {"no checkpoints", Replace(m, "[[0,3,5,0,12,6,2]]", "[]"), g, "track",
         "the normal direction has no checkpoints"},
        {"one waypoint", Replace(m, "[[0,0,0,0],[0,0,20,0]]", "[[0,0,0,0]]"), g, "track",
         "at least two waypoints, it has 1"},
        {"a course without gates", Course("[]"), g, "track", "needs gates, it has none"},
        {"gates numbered with a gap", Course("[" + gate + "," + Replace(gate, "[1,", "[3,") + "]"),
         g, "track", "not numbered 1 to 2"},
        {"index beyond the vertices", m, Replace(g, "[0,2,1]", "[0,2,3]"), "mesh",
         "vertex index is out of range"},
        {"negative index", m, Replace(g, "[0,2,1]", "[0,-2,1]"), "mesh",
         "vertex index is out of range"},
        {"index beyond an int", m, Replace(g, "[0,2,1]", "[0,2,1e30]"), "mesh",
         "vertex index is out of range"},
        {"index not whole", m, Replace(g, "[0,2,1]", "[0,2,1.5]"), "mesh",
         "vertex index is not a whole number"},
        {"index not a number", m, Replace(g, "[0,2,1]", "[0,\"2\",1]"), "mesh",
         "vertex index is not a number"},
        {"a list for an index", m, Replace(g, "[0,2,1]", "[0,[2],1]"), "mesh",
         "vertex index is not a number"},
        {"an index with no vertices", m,
         Replace(Replace(g, "[-5,0,0,5,0,0,-5,1,40]", "[]"), "[0,2,1]", "[0,0,0]"), "mesh",
         "vertex index is out of range"},
        {"an index beyond vertices that come after it", m,
         Replace(Replace(g, ",\"indices\":[0,2,1]", ""), "\"vertices\"",
                 "\"indices\":[0,2,3],\"vertices\""),
         "mesh", "vertex index is out of range"},
        {"a vertex not a number", m, Replace(g, "-5,1,40]", "-5,null,40]"), "mesh",
         "a value is not a number"},
        {"a vertex beyond a float", m, Replace(g, "-5,1,40]", "-5,1e39,40]"), "mesh",
         "beyond a float's range"},
        {"indices not triangles", m, Replace(g, "[0,2,1]", "[0,2]"), "mesh", "not triangles"},
        {"vertices not triples", m, Replace(g, "-5,1,40]", "-5,1]"), "mesh", "not triples"},
        {"unknown mesh kind", m, Replace(g, "\"kind\":\"road\"", "\"kind\":\"lava\""), "mesh",
         "unknown mesh kind"},
        {"no road mesh", m, Replace(g, "\"kind\":\"road\"", "\"kind\":\"terrain\""), "mesh",
         "no road mesh"},
        {"a mesh beyond the ray grid's cap", m, SpanningMesh(33), "mesh",
         "the meshes would take 8650752 ray-grid entries, at most 8388608"},
        // Each corner within a float's range, the distance between them not: laying the ray
        // grid over them converted a NaN to an int.
        {"meshes farther apart than a float measures", m,
         Replace(g, "\"vertices\":[-5,0,0,5,0,0,-5,1,40],\"indices\":[0,2,1]",
                 "\"vertices\":[-5,0,0,5,0,0,-5,1,40,-3e38,0,0,-3e38,0,10,-3e38,10,0,"
                 "3e38,0,0,3e38,0,10,3e38,10,0],\"indices\":[0,2,1,3,4,5,6,7,8]"),
         "mesh", "farther apart than a float can measure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        // The last two arguments are the names the parser puts in front of its message, which lets
        // each case check which of the two texts got the blame.
        EXPECT_FALSE(TrackAsset::Parse(c.markers, c.mesh, &problem, "track", "mesh"));
        // A reverse search that may start only at position 0 is a starts-with test, so the source
        // name must open the message.
        EXPECT_EQ(problem.rfind(std::string(c.file) + ": ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
    // What the cap allows, and a course with its gates, still load.
    EXPECT_TRUE(TrackAsset::Parse(m, SpanningMesh(32)));
    // The 32 triangles above fill the cap exactly: the refused 33 take 8650752 entries, or 262144
    // each, and 32 of those make 8388608. The course here differs from the refused one only in its
    // second gate being number 2 instead of 3.
    EXPECT_TRUE(TrackAsset::Parse(Course("[" + gate + "," + Replace(gate, "[1,", "[2,") + "]"), g));
}

// The number lists of the mesh entries are read on the way in; whatever order the keys
// come in, and where "meshes" is not a list (read value by value), the track is the same.
TEST(TrackAssetTest, MeshListsGiveTheSameTrackInAnyKeyOrderAndReadValueByValue) {
    const auto plain = TrackAsset::Parse(kMarkers, kMesh);
    ASSERT_TRUE(plain);
    const std::string g = kMesh;
    // Moves the indices in front of the vertices within the same mesh entry, so they are read
    // before it is known how many vertices there are.
    const std::string swapped = Replace(Replace(g, ",\"indices\":[0,2,1]", ""), "\"vertices\"",
                                        "\"indices\":[0,2,1],\"vertices\"");
    // Turns the list of meshes into an object with the key "road". The closing brackets must
    // change along with the opening one, or the text would no longer be JSON.
    const std::string keyed =
        Replace(Replace(g, "\"meshes\":[", "\"meshes\":{\"road\":"), "]}]}", "]}}}");
    for (const std::string& mesh : {swapped, keyed}) {
        SCOPED_TRACE(mesh);
        std::string problem;
        const auto track = TrackAsset::Parse(kMarkers, mesh, &problem);
        ASSERT_TRUE(track) << problem;
        ASSERT_EQ(track->meshes.size(), 1u);
        EXPECT_EQ(track->meshes[0].vertices, plain->meshes[0].vertices);
        EXPECT_EQ(track->meshes[0].indices, plain->meshes[0].indices);
    }
}

TEST(TrackAssetTest, UnknownOrUnsafeNamesLoadNothing) {
    std::string problem;
    EXPECT_FALSE(TrackAsset::Load("Moon", &problem).has_value());
    EXPECT_EQ(problem,
              (engine::Resources::AssetsDir() / "Tracks/Moon/track").string() + ": no such file");
    // This name climbs out of the Tracks folder and back in. Such a name is refused, and so is an
    // empty one.
    EXPECT_FALSE(TrackAsset::Load("../Tracks/Monza").has_value());
    EXPECT_FALSE(TrackAsset::Load("").has_value());
    EXPECT_FALSE(
        opponents::DesertExtraPoints::Parse("{\"offset\":[1,2],\"points\":[]}").has_value());
}

TEST(DesertExtraPointsTest, DamagedPointsAreRefusedSayingWhy) {
    const std::string point = R"({"name":"Point0","position":[1,2,3],"yaw":90})";
    const auto points = [](const std::string& items) {
        return R"({"format":1,"offset":[1,2,3],"points":[)" + items + "]}";
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    // Replace() changes the first match only. In the last case it works on the whole text, where
    // the first [1,2,3] is the offset; the cases before it edit the point alone and then wrap it.
    const Case cases[] = {
        {"{\"offset\":", "not JSON"},
        {points(""), "no points"},
        {R"({"format":1,"offset":[1,2,3]})", "points"},
        {points(Replace(point, "\"Point0\"", "\"\"")), "a point has no name"},
        {points(Replace(point, "\"Point0\"", "7")), "a point has no name"},
        {points(Replace(point, "[1,2,3]", "[1,2]")), "not three numbers"},
        {points(Replace(point, "[1,2,3]", "[1,2,4e38]")), "beyond a float's range"},
        {points(Replace(point, "90", "\"east\"")), "not a number"},
        {Replace(points(point), "[1,2,3]", "[1,\"x\",3]"), "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(opponents::DesertExtraPoints::Parse(c.text, &problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
    // The second point has no yaw. That is allowed and reads as 0, whereas a yaw of the wrong type
    // is refused above.
    const auto extras = opponents::DesertExtraPoints::Parse(
        points(point + "," + Replace(point, ",\"yaw\":90", "")));
    ASSERT_TRUE(extras);
    EXPECT_EQ(extras->points.size(), 2u);
    EXPECT_EQ(extras->points[1].yaw, 0.0f);

    // Loading names the file.
    char pattern[] = "/tmp/cs-extras-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path assets = pattern;
    std::filesystem::create_directories(assets / "AI");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load() reads it.
    std::ofstream(assets / "AI/DesertExtraPoints_2.json") << points("");
    // The assets folder is a global setting. It is kept here and put back before the temporary
    // folder is deleted, or later tests would look for their tracks in a folder that is gone. The
    // checks in between are EXPECTs, so a failed one still reaches the restore.
    const std::filesystem::path shipped = engine::Resources::AssetsDir();
    engine::Resources::SetAssetsDir(assets);
    std::string problem;
    EXPECT_FALSE(opponents::DesertExtraPoints::Load(2, &problem));
    EXPECT_EQ(problem, (assets / "AI/DesertExtraPoints_2.json").string() + ": no points");
    EXPECT_FALSE(opponents::DesertExtraPoints::Load(3, &problem));
    EXPECT_EQ(problem, (assets / "AI/DesertExtraPoints_3").string() + ": no such file");
    engine::Resources::SetAssetsDir(shipped);
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace race
