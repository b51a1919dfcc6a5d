/*
 * Checks the contents of the speed tables, which are flat lists read in threes: first waypoint,
 * last waypoint, speed. A few are compared with literal values, and the Desert ones also with
 * Vice's. The circuit tables are walked section by section against the waypoints and start
 * waypoint of the loaded track assets, and the Desert tables are checked for an unbroken chain of
 * points. The loops over AllTypeTables reach the tables through pointers to members, so a type
 * added there is checked as well.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "SpeedTableCatalogue.h"
#include "opponents/AISpeedLimits.h"
#include "race/TrackAsset.h"
#include "support/EngineTest.h"

namespace opponents {
namespace {

using testing::AllTypeTables;
using Track = setup::TrackInfo::Track;

class AISpeedLimitsTest : public EngineTest {};

TEST_F(AISpeedLimitsTest, HandMadeTablesStandAsGiven) {
    const AISpeedLimits& l = AISpeedLimits::Get();
    EXPECT_EQ(
        l.viceMonzaNormal,
        (std::vector<int>{341, 350, 360, 351, 362, 250, 363, 374, 150, 375, 400, 360, 401, 475,
                          360, 476, 485, 170, 486, 488, 190, 489, 514, 300, 515, 525, 225, 526,
                          549, 300, 550, 556, 205, 0,   93,  360, 94,  105, 140, 106, 115, 300,
                          116, 119, 200, 120, 209, 360, 210, 240, 200, 241, 340, 360}));
    // Desert course 2 for an R18: the course's list with the fast sections at 400.
    EXPECT_EQ(l.r18Desert_2,
              (std::vector<int>{0,  1,  400, 1,  2,  100, 2,  3,  400, 3,  4,  100, 4,  5,  400,
                                5,  6,  130, 6,  7,  400, 7,  8,  100, 8,  10, 400, 10, 11, 130,
                                11, 13, 400, 13, 14, 120, 14, 15, 400, 15, 16, 100, 16, 17, 400,
                                17, 18, 70,  18, 19, 400, 19, 20, 80,  20, 21, 400}));
    // The Desert lists differ between types only in the fast speed.
    for (const auto& type : AllTypeTables()) {
        // Entry 0 holds course 1, hence the course + 1 in the messages.
        for (size_t course = 0; course < 3; ++course) {
            const auto& table = l.*type.desert[course];
            const auto& vice = l.*AllTypeTables()[0].desert[course];
            // Both tables are indexed with the same i below, so a difference in length has to end
            // the test here.
            ASSERT_EQ(table.size(), vice.size()) << type.name << " course " << course + 1;
            for (size_t i = 0; i < table.size(); ++i) {
                // Only every third entry is a speed, so a waypoint number that happened to be 360
                // would not be swapped. For course 2, an R18 has 400 at index 2 where Vice has
                // 360, while the corner's 100 at index 5 is the same for both.
                const int expected = (i % 3 == 2 && vice[i] == 360) ? type.topSpeed : vice[i];
                EXPECT_EQ(table[i], expected) << type.name << " course " << course + 1 << " @" << i;
            }
        }
    }
    // Sections times three entries: course 1 has 16 sections and so 48 numbers.
    EXPECT_EQ(l.viceDesert_1.size(), 16u * 3);
    EXPECT_EQ(l.viceDesert_3.size(), 23u * 3);
}

TEST_F(AISpeedLimitsTest, CanyonNormalTablesStartAtTheStartLineAndRunDown) {
    const AISpeedLimits& l = AISpeedLimits::Get();
    for (const auto* table : {&l.blazeCanyonNormal, &l.viceCanyonNormal, &l.tsunamiCanyonNormal}) {
        ASSERT_GE(table->size(), 6u);
        EXPECT_EQ((*table)[0], 244);
        EXPECT_LT((*table)[1], 244);
        // Sections do not share waypoints: when the first ends at w, the second starts at w - 1,
        // because the numbers fall along the way.
        EXPECT_EQ((*table)[3], (*table)[1] - 1);
    }
    // The reversed direction starts from the same waypoint, but its numbers rise.
    EXPECT_EQ(l.blazeCanyonReversed[0], 244);
    EXPECT_GT(l.blazeCanyonReversed[1], 244);
}

// Every circuit table covers its route exactly once in driving order: from the start line's
// waypoint, contiguous, one way (wrapping once at the route's end), back to the start line.
// Corners run between 130 and 310, the fast sections at the type's top speed.
TEST_F(AISpeedLimitsTest, CircuitTablesCoverTheirRouteOnceInDrivingOrder) {
    // Each track is loaded once and kept, since the tables of all types are checked against the
    // same few assets.
    std::map<Track, race::TrackAsset> tracks;
    for (Track track : {Track::Monza, Track::Canyon, Track::Country, Track::Test}) {
        auto asset = race::TrackAsset::Load(track);
        ASSERT_TRUE(asset.has_value());
        tracks.emplace(track, std::move(*asset));
    }
    const AISpeedLimits& l = AISpeedLimits::Get();
    for (const auto& type : AllTypeTables()) {
        for (const auto& circuit : type.circuits) {
            const auto& table = l.*circuit.table;
            const race::TrackAsset& asset = tracks.at(circuit.track);
            const race::TrackDirection& direction = asset.Direction(circuit.reversed);
            ASSERT_TRUE(asset.reversed.has_value());
            const int n = static_cast<int>(asset.waypoints.size());
            // Set when waypoint numbers fall along the driving direction; every comparison and
            // step below turns on it.
            const bool down = direction.indexAgainstDriving;
            // Sunstorm's reversed Canyon table is the one exception, with 360 as its fast speed
            // whatever the type's top speed is.
            const int fast = (type.type == setup::CarModel::Sunstorm &&
                              circuit.track == Track::Canyon && circuit.reversed)
                                 ? 360
                                 : type.topSpeed;
            SCOPED_TRACE(type.name + " " + asset.name + (circuit.reversed ? " reversed" : ""));
            ASSERT_FALSE(table.empty());
            ASSERT_EQ(table.size() % 3, 0u);

            // The waypoint the next section must begin at. In Vice's normal Monza table it starts
            // at 341, becomes 351 after the section 341 to 350, and is 341 again after the last
            // section, 241 to 340.
            int expected = direction.startWaypoint;
            int covered = 0;
            int wraps = 0;
            int top = 0;
            for (size_t s = 0; s < table.size(); s += 3) {
                const int first = table[s], last = table[s + 1], speed = table[s + 2];
                ASSERT_EQ(first, expected) << "section " << s / 3 + 1;
                // Equality is allowed, so a section may consist of a single waypoint.
                ASSERT_TRUE(down ? last <= first : last >= first) << "section " << s / 3 + 1;
                ASSERT_TRUE(last >= 0 && last < n);
                // Both ends belong to the section, hence the + 1: 341 to 350 covers 10 waypoints.
                covered += (down ? first - last : last - first) + 1;
                if (speed != fast) {
                    EXPECT_GE(speed, 130) << "section " << s / 3 + 1;
                    EXPECT_LE(speed, 310) << "section " << s / 3 + 1;
                    // Matters for a type whose top speed is below 310: a corner faster than the
                    // car's own limit would pass the two bounds above.
                    EXPECT_LT(speed, fast);
                }
                top = std::max(top, speed);
                expected = down ? last - 1 : last + 1;
                // Past either end of the route the count goes on at the other end. On normal Monza
                // the section 550 to 556 is followed by one starting at 0.
                if (expected < 0 || expected == n) {
                    expected = down ? n - 1 : 0;
                    ++wraps;
                }
            }
            // With sections that join without gaps, a total of n and a return to the start mean
            // that no waypoint is missed or driven twice.
            EXPECT_EQ(covered, n);
            EXPECT_EQ(expected, direction.startWaypoint);
            // A table that starts in the middle wraps on the way; one that starts at the route's
            // first number wraps only as it closes.
            EXPECT_LE(wraps, 1);
            // At least one section must reach the fast speed, and none may exceed it.
            EXPECT_EQ(top, fast);
        }
    }
}

// Desert sections hand over at a shared point: each begins where the one before ends.
TEST_F(AISpeedLimitsTest, DesertTablesChainFromTheFirstPoint) {
    const AISpeedLimits& l = AISpeedLimits::Get();
    for (const auto& type : AllTypeTables()) {
        // Gathers the numbered courses' tables, with the random one last, so that all go through
        // the same checks.
        std::vector<const AISpeedLimits::Table*> tables;
        for (auto member : type.desert) {
            tables.push_back(&(l.*member));
        }
        tables.push_back(&(l.*type.desertRandom));
        for (size_t k = 0; k < tables.size(); ++k) {
            const auto& table = *tables[k];
            SCOPED_TRACE(type.name + " desert table " + std::to_string(k));
            ASSERT_FALSE(table.empty());
            ASSERT_EQ(table.size() % 3, 0u);
            int expected = 0;
            for (size_t s = 0; s < table.size(); s += 3) {
                EXPECT_EQ(table[s], expected);
                // Strictly greater, because a section is a leg between two points; one that ended
                // where it began would have no length.
                EXPECT_GT(table[s + 1], table[s]);
                const int speed = table[s + 2];
                EXPECT_TRUE(speed == type.topSpeed || (speed >= 70 && speed <= 150)) << speed;
                // No + 1 here, unlike on the circuits: 0 to 1 is followed by 1 to 2.
                expected = table[s + 1];
            }
        }
        // A random course has up to 12 gates; its legs reach the last of them.
        EXPECT_GE((l.*type.desertRandom)[(l.*type.desertRandom).size() - 2], 11);
    }
}

}  // namespace
}  // namespace opponents
