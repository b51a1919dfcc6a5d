/*
 * Pins how PlayerStats turns its stored text record into counters and back. The parameterised
 * cases store a record through SecurePrefs, call Load and compare the three static fields. The
 * plain tests cover a missing record, a failed load and a full round trip through a restart.
 * PlayerStats keeps its values in static members, so the tests go through Load to get a known
 * state before they count or check anything.
 */
#include "career/PlayerStats.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CareerTest.h"
#include "career/CareerState.h"
#include "career/SecurePrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/NamedCases.h"

namespace {

using career::PlayerStats;
using career::SecurePrefs;
using engine::PlayerPrefs;
using Cars = std::array<std::array<int, 4>, 6>;
using Tracks = std::array<int, 6>;

// Three fields split by ';': six track counts joined by '.', six car rows joined by ',' with four
// skin counts each, then the top speed.
constexpr const char* kZeroedRecord =
    "0.0.0.0.0.0;0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0;0";

class PlayerStatsTest : public CareerTest {};

TEST_F(PlayerStatsTest, AFreshInstallWritesTheZeroedRecordAtOnce) {
    // A leftover non-zero value shows that Load overwrites the static field even when nothing is
    // stored.
    PlayerStats::maxSpeed = 99;
    PlayerStats::Load();
    EXPECT_EQ(PlayerStats::maxSpeed, 0);
    EXPECT_EQ(PlayerStats::timesRacedOnTracks, Tracks{});
    // Save is not called here, so the record must have been written by Load itself.
    EXPECT_EQ(SecurePrefs::GetString("PlayerStats"), kZeroedRecord);
}

// One stored text and the values Load must produce from it. Empty braces for tracks or cars mean
// all zeros.
struct StatsCase {
    const char* name;
    std::string record;
    Tracks tracks;
    Cars cars;
    int maxSpeed;
};

class PlayerStatsRecordTest : public CareerTest, public testing::WithParamInterface<StatsCase> {};

TEST_P(PlayerStatsRecordTest, LoadsTheStoredRecord) {
    const StatsCase& c = GetParam();
    // SetString stores a matching digest too, so a failing case fails on the record's text and not
    // on its digest.
    SecurePrefs::SetString("PlayerStats", c.record);
    PlayerStats::Load();
    EXPECT_EQ(PlayerStats::timesRacedOnTracks, c.tracks);
    EXPECT_EQ(PlayerStats::timesRacedWithCars, c.cars);
    EXPECT_EQ(PlayerStats::maxSpeed, c.maxSpeed);
}

// Rows are car slots and columns are skins. The first rows hold distinct numbers, so swapped
// indices would show.
const Cars kSomeCars{
    {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, {0, 0, 0, 9}, {1, 0, 0, 0}, {2, 2, 2, 2}}};

// Lists that are too short are padded and lists that are too long are cut, while malformed text
// fails the whole load. The failing records begin with non-zero counts, so anything kept from
// before the bad part would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStatsRecordTest,
    testing::Values(
        StatsCase{"a full record",
                  "3.1.4.1.5.9;1.2.3.4,5.6.7.8,0.0.0.0,0.0.0.9,1.0.0.0,2.2.2.2;231",
                  {3, 1, 4, 1, 5, 9},
                  kSomeCars,
                  231},
        StatsCase{"five track counts get a sixth slot of 0",
                  "3.1.4.1.5;1.2.3.4,5.6.7.8,0.0.0.0,0.0.0.9,1.0.0.0,2.2.2.2;231",
                  {3, 1, 4, 1, 5, 0},
                  kSomeCars,
                  231},
        StatsCase{"counts beyond the slots are dropped",
                  "3.1.4.1.5.9.2;1.2.3.4.7,5.6.7.8,0.0.0.0,0.0.0.9,1.0.0.0,2.2.2.2,4.4.4.4;231",
                  {3, 1, 4, 1, 5, 9},
                  kSomeCars,
                  231},
        StatsCase{"short car rows count the rest as 0",
                  "0.0.0.0.0.0;1.2,5;7",
                  {},
                  Cars{{{1, 2, 0, 0}, {5, 0, 0, 0}}},
                  7},
        // Every failure resets to zeros.
        StatsCase{"an empty row", "1.0.0.0.0.0;1.2.3.4,,0.0.0.0;7", {}, {}, 0},
        StatsCase{"a count that is not a number", "1.x.0.0.0.0;1.2.3.4;7", {}, {}, 0},
        StatsCase{"no speed field", "1.0.0.0.0.0;1.2.3.4", {}, {}, 0}));

// Load must also rewrite the stored text, not just the fields in memory, so that the bad record is
// gone afterwards.
TEST_F(PlayerStatsTest, AFailedLoadReplacesTheRecordWithZeros) {
    SecurePrefs::SetString("PlayerStats", "1.x.0.0.0.0;1.2.3.4;7");
    PlayerStats::Load();
    EXPECT_EQ(SecurePrefs::GetString("PlayerStats"), kZeroedRecord);
}

TEST_F(PlayerStatsTest, FinishesAreCountedAndSurviveARestart) {
    PlayerStats::Load();
    PlayerStats::AddTrackCompletion(PlayerStats::TrackSlot::CountryReversed);
    PlayerStats::AddTrackCompletion(PlayerStats::TrackSlot::CountryReversed);
    PlayerStats::AddTrackCompletion(PlayerStats::TrackSlot::Canyon);
    // Lands in row 5, column 3 of the car table, the last number of the last row in the text
    // below.
    PlayerStats::AddCarCompletion(PlayerStats::CarSlot::Vice, 3);
    // Skins without a counter of their own count as skin 0.
    PlayerStats::AddCarCompletion(PlayerStats::CarSlot::R18, 7);
    PlayerStats::AddCarCompletion(PlayerStats::CarSlot::R18, -1);
    PlayerStats::SetNewMaxSpeed(250);
    PlayerStats::SetNewMaxSpeed(120);  // each race overwrites the last one's
    PlayerStats::Save();
    // Saving the stats only hands the record to the preferences; this call must succeed before the
    // restart, or there is nothing to read back.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SecurePrefs::GetString("PlayerStats"),
              "0.1.0.0.0.2;0.0.0.0,0.0.0.0,2.0.0.0,0.0.0.0,0.0.0.0,0.0.0.1;120");

    // Statics live as long as the process, so the state is reset before Load to let the counts
    // come from the stored record.
    career::CareerState::Reset();
    Restart();
    PlayerStats::Load();
    EXPECT_EQ(PlayerStats::timesRacedOnTracks, (Tracks{0, 1, 0, 0, 0, 2}));
    EXPECT_EQ(PlayerStats::timesRacedWithCars[5][3], 1);
    EXPECT_EQ(PlayerStats::maxSpeed, 120);
}

}  // namespace
