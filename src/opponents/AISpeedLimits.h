#pragma once

#include <vector>

namespace opponents {

// The AI drivers' section speed tables, one per car type and track variant. A table is a flat
// array read as consecutive triples (first waypoint, last waypoint, speed limit in display
// units), one per section, in driving order from the start line. Forward tables ascend and
// wrap from the route's last waypoint to 0; tables driven against the waypoint order descend
// (the Canyon's normal direction, the other tracks' reversed one). The Desert tables index the
// sorted route of their fixed course.
//
// Beyond the six types' Monza, Canyon, Country and Desert 1 to 3 tables there are tables for
// the Test Track in both directions and for a random Desert course (`…Desert_Random`, one leg
// per gate), so that every race has one; see AISpeedLimitsSelector for the other fallbacks.
// The values come from tools/speedtables (AISpeedLimitsTables.cpp is generated).
class AISpeedLimits {
public:
    using Table = std::vector<int>;

    // Built on first use and never changed: every driver of one type on one track reads the
    // same array.
    static const AISpeedLimits& Get();

    Table viceMonzaNormal, viceMonzaReversed, viceCanyonNormal, viceCanyonReversed,
        viceCountryNormal, viceCountryReversed, viceDesert_1, viceDesert_2, viceDesert_3,
        viceTestNormal, viceTestReversed, viceDesert_Random;
    Table blazeMonzaNormal, blazeMonzaReversed, blazeCanyonNormal, blazeCanyonReversed,
        blazeCountryNormal, blazeCountryReversed, blazeDesert_1, blazeDesert_2, blazeDesert_3,
        blazeTestNormal, blazeTestReversed, blazeDesert_Random;
    Table bulletMonzaNormal, bulletMonzaReversed, bulletCanyonNormal, bulletCanyonReversed,
        bulletCountryNormal, bulletCountryReversed, bulletDesert_1, bulletDesert_2, bulletDesert_3,
        bulletTestNormal, bulletTestReversed, bulletDesert_Random;
    Table r18MonzaNormal, r18MonzaReversed, r18CanyonNormal, r18CanyonReversed, r18CountryNormal,
        r18CountryReversed, r18Desert_1, r18Desert_2, r18Desert_3, r18TestNormal, r18TestReversed,
        r18Desert_Random;
    Table sunstormMonzaNormal, sunstormMonzaReversed, sunstormCanyonNormal, sunstormCanyonReversed,
        sunstormCountryNormal, sunstormCountryReversed, sunstormDesert_1, sunstormDesert_2,
        sunstormDesert_3, sunstormTestNormal, sunstormTestReversed, sunstormDesert_Random;
    Table tsunamiMonzaNormal, tsunamiMonzaReversed, tsunamiCanyonNormal, tsunamiCanyonReversed,
        tsunamiCountryNormal, tsunamiCountryReversed, tsunamiDesert_1, tsunamiDesert_2,
        tsunamiDesert_3, tsunamiTestNormal, tsunamiTestReversed, tsunamiDesert_Random;

private:
    AISpeedLimits();  // AISpeedLimitsTables.cpp
};

}  // namespace opponents
