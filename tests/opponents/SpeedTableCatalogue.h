/*
 * Lists the opponents' speed tables as data, so that a test can walk them in a loop instead of
 * naming them one by one. An entry holds pointers to members of AISpeedLimits, not the tables
 * themselves, so a caller needs an AISpeedLimits object and reads a table as
 * `limits.*entry.table`. AllTypeTables builds the list on its first call and hands out the same
 * constant array afterwards. A renamed or removed table field stops this header from compiling.
 */
#pragma once

#include <array>
#include <string>

#include "opponents/AISpeedLimits.h"
#include "setup/CarModel.h"
#include "setup/TrackInfo.h"

namespace opponents::testing {

using L = AISpeedLimits;
using Member = AISpeedLimits::Table AISpeedLimits::*;

// One circuit table: the track and direction it is driven on.
struct CircuitTable {
    // Tells which field to read but holds no values; without an AISpeedLimits object it cannot be
    // followed.
    Member table;
    setup::TrackInfo::Track track;
    // Tells apart the two tables that share a track: Monza with false is viceMonzaNormal in the
    // first entry, Monza with true is viceMonzaReversed.
    bool reversed;
};

// Every table of one car type, with the speed its fast sections run at.
struct TypeTables {
    // Matches the prefix of the field names in the same entry, so a message built from it leads
    // straight to the tables.
    std::string name;
    setup::CarModel type;
    int topSpeed;
    // Entries run Monza, Canyon, Country, Test, with normal before reversed, so the reversed
    // Country table sits at index 5. A short initializer would still compile and leave null member
    // pointers at the end.
    std::array<CircuitTable, 8> circuits;
    // Indexed from zero while courses count from one: course 3 is desert[2].
    std::array<Member, 3> desert;  // courses 1 to 3
    // Stands apart from the numbered courses because a drawn course has no number to index by.
    Member desertRandom;
};

// Returns a reference to a function-local static, so callers may keep references into it while the
// tests run. Being inline, the function shares that one array between the test files that include
// it.
inline const std::array<TypeTables, 6>& AllTypeTables() {
    using T = setup::TrackInfo::Track;
    using M = setup::CarModel;
    // The outer braces open the std::array and the inner ones its built-in array. A seventh car
    // type needs the size raised here and in the return type, since a surplus entry does not
    // compile.
    static const std::array<TypeTables, 6> all = {{
        {"vice",
         M::Vice,
         360,
         {{{&L::viceMonzaNormal, T::Monza, false},
           {&L::viceMonzaReversed, T::Monza, true},
           {&L::viceCanyonNormal, T::Canyon, false},
           {&L::viceCanyonReversed, T::Canyon, true},
           {&L::viceCountryNormal, T::Country, false},
           {&L::viceCountryReversed, T::Country, true},
           {&L::viceTestNormal, T::Test, false},
           {&L::viceTestReversed, T::Test, true}}},
         {&L::viceDesert_1, &L::viceDesert_2, &L::viceDesert_3},
         &L::viceDesert_Random},
        {"blaze",
         M::Blaze,
         380,
         {{{&L::blazeMonzaNormal, T::Monza, false},
           {&L::blazeMonzaReversed, T::Monza, true},
           {&L::blazeCanyonNormal, T::Canyon, false},
           {&L::blazeCanyonReversed, T::Canyon, true},
           {&L::blazeCountryNormal, T::Country, false},
           {&L::blazeCountryReversed, T::Country, true},
           {&L::blazeTestNormal, T::Test, false},
           {&L::blazeTestReversed, T::Test, true}}},
         {&L::blazeDesert_1, &L::blazeDesert_2, &L::blazeDesert_3},
         &L::blazeDesert_Random},
        {"bullet",
         M::Bullet,
         320,
         {{{&L::bulletMonzaNormal, T::Monza, false},
           {&L::bulletMonzaReversed, T::Monza, true},
           {&L::bulletCanyonNormal, T::Canyon, false},
           {&L::bulletCanyonReversed, T::Canyon, true},
           {&L::bulletCountryNormal, T::Country, false},
           {&L::bulletCountryReversed, T::Country, true},
           {&L::bulletTestNormal, T::Test, false},
           {&L::bulletTestReversed, T::Test, true}}},
         {&L::bulletDesert_1, &L::bulletDesert_2, &L::bulletDesert_3},
         &L::bulletDesert_Random},
        {"r18",
         M::R18,
         400,
         {{{&L::r18MonzaNormal, T::Monza, false},
           {&L::r18MonzaReversed, T::Monza, true},
           {&L::r18CanyonNormal, T::Canyon, false},
           {&L::r18CanyonReversed, T::Canyon, true},
           {&L::r18CountryNormal, T::Country, false},
           {&L::r18CountryReversed, T::Country, true},
           {&L::r18TestNormal, T::Test, false},
           {&L::r18TestReversed, T::Test, true}}},
         {&L::r18Desert_1, &L::r18Desert_2, &L::r18Desert_3},
         &L::r18Desert_Random},
        {"sunstorm",
         M::Sunstorm,
         340,
         {{{&L::sunstormMonzaNormal, T::Monza, false},
           {&L::sunstormMonzaReversed, T::Monza, true},
           {&L::sunstormCanyonNormal, T::Canyon, false},
           {&L::sunstormCanyonReversed, T::Canyon, true},
           {&L::sunstormCountryNormal, T::Country, false},
           {&L::sunstormCountryReversed, T::Country, true},
           {&L::sunstormTestNormal, T::Test, false},
           {&L::sunstormTestReversed, T::Test, true}}},
         {&L::sunstormDesert_1, &L::sunstormDesert_2, &L::sunstormDesert_3},
         &L::sunstormDesert_Random},
        {"tsunami",
         M::Tsunami,
         300,
         {{{&L::tsunamiMonzaNormal, T::Monza, false},
           {&L::tsunamiMonzaReversed, T::Monza, true},
           {&L::tsunamiCanyonNormal, T::Canyon, false},
           {&L::tsunamiCanyonReversed, T::Canyon, true},
           {&L::tsunamiCountryNormal, T::Country, false},
           {&L::tsunamiCountryReversed, T::Country, true},
           {&L::tsunamiTestNormal, T::Test, false},
           {&L::tsunamiTestReversed, T::Test, true}}},
         {&L::tsunamiDesert_1, &L::tsunamiDesert_2, &L::tsunamiDesert_3},
         &L::tsunamiDesert_Random},
    }};
    return all;
}

}  // namespace opponents::testing
