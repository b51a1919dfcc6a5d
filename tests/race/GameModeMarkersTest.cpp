// The mode templates' markers: where the data says they are, on the road they are laid on.
#include <cmath>
#include <string>

#include "race/GameController.h"
#include "race/GameModeLayout.h"
#include "race/TrackAsset.h"
#include "race/modes/ModeRules.h"
#include "support/EngineTest.h"

namespace race {
namespace {

// What one template has to contain. The name is both the layout's file name and the tail of the
// template path, and findings says whether a back size must be present.
struct LayoutCase {
    const char* name;
    const char* mode;
    const char* track;
    size_t markers;
    bool findings;
};

// Rows follow the order of ModeRules::All() from its entry 1 on, because the test pairs the two by
// index. A mode added or moved there needs its row at the same place here.
constexpr LayoutCase kLayouts[] = {
    {"CountryDuel", "Duel", "Country", 3, false},
    {"MonzaEndurance", "Endurance", "Monza", 0, false},
    {"HighwayDomination", "Domination", "Country", 0, false},
    {"BestSpeed", "BestSpeed", "Monza", 1, false},
    {"CountrySurvival", "Survival", "Country", 6, false},
    {"MonzaFindings", "Findings", "Monza", 10, true},
    {"CanyonBestTime", "BestTime", "Canyon", 0, false},
    {"HighwayOvertake", "Overtake", "Country", 0, false},
    {"MonzaKingOfTheHill", "KingOfTheHill", "Monza", 8, false},
    {"CountryLapRace3x", "LapRace3x", "Country", 0, false},
};

// The track's road lies within this of a marker's height.
constexpr float kHeightTolerance = 0.75f;

testing::AssertionResult OnRoad(const TrackAsset& track, glm::vec3 at) {
    const auto height = track.RoadHeightAt(at.x, at.z);
    if (!height) {
        return testing::AssertionFailure() << "no road under (" << at.x << ", " << at.z << ")";
    }
    // The limit itself still passes: with the road at 10.0, markers from 9.25 to 10.75 are
    // accepted.
    if (std::abs(*height - at.y) > kHeightTolerance) {
        return testing::AssertionFailure() << "road at " << *height << ", marker at " << at.y;
    }
    return testing::AssertionSuccess();
}

TEST(GameModeMarkersTest, EveryTemplateHasItsDataAndEveryMarkerLiesOnTheRoad) {
    const auto modes = ModeRules::All();
    // Entry 0 has no template row, so mode 1 reads row 0 and mode 10 reads row 9.
    for (size_t mode = 1; mode < modes.size(); ++mode) {
        const LayoutCase& c = kLayouts[mode - 1];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modes[mode]->templatePath(), std::string("GameModes/") + c.name);
        const auto layout = GameModeLayout::Load(c.name);
        // The lines below dereference the layout, so a failed load has to end the test here; the
        // modes after it are then not checked.
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->mode, c.mode);
        EXPECT_EQ(layout->track, c.track);
        EXPECT_EQ(layout->markers.size(), c.markers);
        EXPECT_EQ(layout->backSize.has_value(), c.findings);
        const auto track = TrackAsset::Load(layout->track);
        ASSERT_TRUE(track);
        for (size_t i = 0; i < layout->markers.size(); ++i) {
            const GameModeMarker& marker = layout->markers[i];
            EXPECT_TRUE(OnRoad(*track, marker.pose.position)) << "marker " << i;
            if (c.findings) {
                // The back part, 6 units along the finding's facing, is on the road too.
                const glm::vec3 back =
                    marker.pose.position + marker.pose.Rotation() * glm::vec3(0.0f, 0.0f, 6.0f);
                EXPECT_TRUE(OnRoad(*track, back)) << "back of finding " << i;
            } else {
                // A gate spans the road: its box reaches across it (local z).
                EXPECT_GE(marker.size.z, track->width) << "marker " << i;
            }
        }
    }
}

TEST(GameModeMarkersTest, DamagedDataIsRefused) {
    // In turn: no text, an array at the top, another format number, no mode, a marker with three
    // numbers, and a back size with a string in it.
    for (const char* text :
         {"", "[]", R"({"format":2,"mode":"Duel","track":"Country","markers":[]})",
          R"({"format":1,"track":"Country","markers":[]})",
          R"({"format":1,"mode":"Duel","track":"Country","markers":[[1,2,3]]})",
          R"({"format":1,"mode":"Duel","track":"Country","markers":[],"back":[1,"x",3]})"}) {
        EXPECT_FALSE(GameModeLayout::Parse(text)) << text;
    }
    // The counterpart that must load: a marker is seven numbers, and a layout without "back" is
    // complete. It shows that the refusals above come from their damage and not from the common
    // part of the text.
    EXPECT_TRUE(GameModeLayout::Parse(R"({"format":1,"mode":"Duel","track":"Country",)"
                                      R"("markers":[[1,2,3,90,3,8,18]]})"));
}

}  // namespace
}  // namespace race
