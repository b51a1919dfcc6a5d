/*
 * Checks which speed table an opponent is handed for its car type, track, direction and course
 * number, and which types borrow another type's tables. A test usually fills the global race data
 * with SetRace, builds a car and selector with Spawn, and lets Select ask for the table that fits
 * the race's direction. The race has to be set before Select, because the direction is read from
 * that global. Answers are compared by address with the shared AISpeedLimits tables, so an equal
 * copy would not pass.
 */
#include <gtest/gtest.h>

#include "SpeedTableCatalogue.h"
#include "engine/core/GameObject.h"
#include "opponents/AISpeedLimits.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

namespace opponents {
namespace {

using setup::CarModel;
using setup::TrackInfo;
using testing::L;
using testing::Member;
using Track = TrackInfo::Track;

class AISpeedLimitsSelectorTest : public EngineTest {
protected:
    // The race data is global and would outlive the test; NoRaceSetUpGivesNoTable depends on
    // starting without any.
    ~AISpeedLimitsSelectorTest() override { setup::Global::Reset(); }

    // An opponent as spawning builds it: the car's identity and the selector beside it.
    struct Opponent {
        // Both components sit on the same object. These are plain pointers and nothing here
        // deletes them.
        vehicle::Car* car;
        AISpeedLimitsSelector* selector;

        AISpeedLimitsSelector::Table Select() const {
            // Reads through raceData and trackInfo unchecked, so it may only run after SetRace.
            // The test without a race calls the selector directly for that reason.
            const bool reversed = setup::Global::raceData->trackInfo->reversed;
            return reversed ? selector->SelectReversedSpeedLimitsArray(*car)
                            : selector->SelectNormalSpeedLimitsArray(*car);
        }
    };

    static Opponent Spawn(CarModel type) {
        auto* root = engine::GameObject::Create("Opponent");
        auto* car = root->AddComponent<vehicle::Car>();
        car->type = type;
        return {car, root->AddComponent<AISpeedLimitsSelector>()};
    }

    // Emplacing replaces the race that was there, so a loop can call this once per case.
    static void SetRace(Track track, bool reversed, int additionalParam = 0) {
        TrackInfo info(track, reversed);
        info.additionalParam = additionalParam;
        setup::Global::raceData.emplace(3, info);
    }

    // Same start and same length mean the span looks into the table itself. Comparing contents
    // would also accept a copy, or another type's table that happens to hold the same numbers.
    static bool Views(AISpeedLimitsSelector::Table span, const AISpeedLimits::Table& table) {
        return span.data() == table.data() && span.size() == table.size();
    }
};

// The expected table is a pointer to member, resolved against the shared AISpeedLimits only when
// the case runs, so the list can name tables without holding them.
TEST_F(AISpeedLimitsSelectorTest, PicksTheTableOfTypeTrackDirectionAndCourse) {
    struct Case {
        CarModel type;
        Track track;
        bool reversed;
        int additionalParam;
        Member expected;
    };
    // On the Desert the parameter picks the course and the direction is ignored: 2 gives Desert_2
    // even when reversed, while 0, 4 and 7 give the random table. An unknown type falls back to
    // Tsunami and an unknown track to Monza, and there the direction still counts: track 42
    // reversed gives the reversed Monza table.
    const Case cases[] = {
        {CarModel::Vice, Track::Monza, false, 0, &L::viceMonzaNormal},
        {CarModel::Bullet, Track::Monza, true, 0, &L::bulletMonzaReversed},
        {CarModel::Blaze, Track::Canyon, false, 0, &L::blazeCanyonNormal},
        {CarModel::Sunstorm, Track::Canyon, true, 0, &L::sunstormCanyonReversed},
        {CarModel::Tsunami, Track::Country, false, 0, &L::tsunamiCountryNormal},
        {CarModel::R18, Track::Country, true, 0, &L::r18CountryReversed},
        // A game mode's parameter does not change the circuit's table.
        {CarModel::R18, Track::Monza, false, 5, &L::r18MonzaNormal},
        {CarModel::Vice, Track::Desert, false, 1, &L::viceDesert_1},
        {CarModel::R18, Track::Desert, false, 2, &L::r18Desert_2},
        {CarModel::Tsunami, Track::Desert, false, 3, &L::tsunamiDesert_3},
        // What has no hand-made table still gets one.
        {CarModel::Blaze, Track::Test, false, 0, &L::blazeTestNormal},
        {CarModel::Blaze, Track::Test, true, 0, &L::blazeTestReversed},
        {CarModel::Bullet, Track::Desert, false, 0, &L::bulletDesert_Random},
        {CarModel::Bullet, Track::Desert, false, 4, &L::bulletDesert_Random},
        {CarModel::Sunstorm, Track::Desert, true, 2, &L::sunstormDesert_2},
        {CarModel::Vice, Track::Desert, true, 7, &L::viceDesert_Random},
        {CarModel::FordFiesta, Track::Monza, false, 0, &L::tsunamiMonzaNormal},
        {CarModel::AudiR10_2, Track::Canyon, true, 0, &L::tsunamiCanyonReversed},
        {static_cast<CarModel>(99), Track::Country, false, 0, &L::tsunamiCountryNormal},
        {CarModel::Vice, static_cast<Track>(42), true, 0, &L::viceMonzaReversed},
    };
    const AISpeedLimits& limits = AISpeedLimits::Get();
    for (const Case& c : cases) {
        SetRace(c.track, c.reversed, c.additionalParam);
        const Opponent opponent = Spawn(c.type);
        EXPECT_TRUE(Views(opponent.Select(), limits.*c.expected))
            << "type " << static_cast<int>(c.type) << " track " << static_cast<int>(c.track)
            << (c.reversed ? " reversed" : "") << " param " << c.additionalParam;
    }
}

TEST_F(AISpeedLimitsSelectorTest, ViceOnNormalMonzaStartsAtTopSpeedThenSlows) {
    SetRace(Track::Monza, false);
    // The span stays valid after the temporary Opponent is gone, because it views the shared table
    // and not anything the opponent holds.
    const auto table = Spawn(CarModel::Vice).Select();
    // Stops the test before index 5 is read from a table that is too short.
    ASSERT_GE(table.size(), 6u);
    // Entries come in threes: first waypoint, last waypoint, speed. Here 341 to 350 is driven at
    // 360, and the next section starts one further on, at 351, and slows to 250.
    EXPECT_EQ(table[0], 341);
    EXPECT_EQ(table[1], 350);
    EXPECT_EQ(table[2], 360);
    EXPECT_EQ(table[3], 351);
    EXPECT_EQ(table[5], 250);
}

TEST_F(AISpeedLimitsSelectorTest, BlazeInANormalCanyonRaceRunsDownFromTheStartLine) {
    SetRace(Track::Canyon, false);
    const auto table = Spawn(CarModel::Blaze).Select();
    EXPECT_TRUE(Views(table, AISpeedLimits::Get().blazeCanyonNormal));
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table[0], 244);
    // Waypoint numbers fall in the normal Canyon direction, so a section's last waypoint is the
    // smaller one.
    EXPECT_LT(table[1], table[0]);
}

// Sharing is checked by address. The Vice at the end rules out a selector that hands the same
// table to every type.
TEST_F(AISpeedLimitsSelectorTest, OpponentsOfOneTypeShareOneTable) {
    SetRace(Track::Country, true);
    const Opponent first = Spawn(CarModel::Sunstorm);
    const Opponent second = Spawn(CarModel::Sunstorm);
    const auto a = first.Select();
    const auto b = second.Select();
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a.data(), Spawn(CarModel::Vice).Select().data());
}

// The car is a Vice throughout, yet the Blaze operation must give a Blaze table: the type comes
// from the operation called and not from the car passed in.
TEST_F(AISpeedLimitsSelectorTest, EveryOperationAnswersForItsOwnType) {
    SetRace(Track::Canyon, true);
    const Opponent opponent = Spawn(CarModel::Vice);
    const AISpeedLimitsSelector& s = *opponent.selector;
    const vehicle::Car& car = *opponent.car;
    const AISpeedLimits& l = AISpeedLimits::Get();
    EXPECT_TRUE(Views(s.BlazeSelectReversed(car), l.blazeCanyonReversed));
    EXPECT_TRUE(Views(s.BulletSelectReversed(car), l.bulletCanyonReversed));
    EXPECT_TRUE(Views(s.R18SelectReversed(car), l.r18CanyonReversed));
    EXPECT_TRUE(Views(s.SunstormSelectReversed(car), l.sunstormCanyonReversed));
    EXPECT_TRUE(Views(s.TsunamiSelectReversed(car), l.tsunamiCanyonReversed));
    EXPECT_TRUE(Views(s.ViceSelectReversed(car), l.viceCanyonReversed));
    // The race is still the reversed one. These operations must give normal tables all the same,
    // so the direction also follows from the operation and not from the race data.
    EXPECT_TRUE(Views(s.BlazeSelectNormal(car), l.blazeCanyonNormal));
    EXPECT_TRUE(Views(s.BulletSelectNormal(car), l.bulletCanyonNormal));
    EXPECT_TRUE(Views(s.R18SelectNormal(car), l.r18CanyonNormal));
    EXPECT_TRUE(Views(s.SunstormSelectNormal(car), l.sunstormCanyonNormal));
    EXPECT_TRUE(Views(s.TsunamiSelectNormal(car), l.tsunamiCanyonNormal));
    EXPECT_TRUE(Views(s.ViceSelectNormal(car), l.viceCanyonNormal));
}

// Covers two stages of missing data: no race data at all, then race data without a track. Both
// must give an empty span, which a caller can test for.
TEST_F(AISpeedLimitsSelectorTest, NoRaceSetUpGivesNoTable) {
    const Opponent opponent = Spawn(CarModel::Vice);
    EXPECT_TRUE(opponent.selector->SelectNormalSpeedLimitsArray(*opponent.car).empty());
    setup::Global::raceData.emplace(3);  // cars but no track
    EXPECT_TRUE(opponent.selector->SelectReversedSpeedLimitsArray(*opponent.car).empty());
}

TEST_F(AISpeedLimitsSelectorTest, CarsWithoutTablesDriveWithTheNearestTypeByTopSpeed) {
    // A type that has tables of its own must map to itself, or its tables would never be chosen.
    for (const auto& type : testing::AllTypeTables()) {
        EXPECT_EQ(AISpeedLimitsSelector::TableType(type.type), type.type);
    }
    // Walks the enum by number, so it relies on the models between these two having consecutive
    // values. A model inserted in that range is expected to use Tsunami's tables too.
    for (int model = static_cast<int>(CarModel::FordFiesta);
         model <= static_cast<int>(CarModel::AudiR10_2); ++model) {
        EXPECT_EQ(AISpeedLimitsSelector::TableType(static_cast<CarModel>(model)), CarModel::Tsunami)
            << model;
    }
    // An unknown type is capped like the catalogue's 300 cars.
    EXPECT_EQ(AISpeedLimitsSelector::TableType(static_cast<CarModel>(-1)), CarModel::Tsunami);
    EXPECT_EQ(AISpeedLimitsSelector::TableType(static_cast<CarModel>(17)), CarModel::Tsunami);
}

}  // namespace
}  // namespace opponents
