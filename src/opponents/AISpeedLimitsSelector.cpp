/*
 * Resolves a car to one speed table in two independent steps. TableType turns the car's type into
 * one of six types that own tables, and the matching per-type method hands that type's array of
 * member pointers to Pick. Pick reads the current track from setup::Global, lets ChooseVariant
 * turn track and direction into an index, and applies the member pointer found there to the shared
 * AISpeedLimits instance. The direction comes solely from which public method the caller uses. No
 * state is kept between calls, so a change of the current track shows in the next call.
 */
#include "opponents/AISpeedLimitsSelector.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "opponents/AISpeedLimits.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace opponents {
namespace {

using setup::CarModel;
using setup::TrackInfo;
using Table = AISpeedLimitsSelector::Table;

// The values are indices into the Tables arrays below, so the order here and in all six arrays
// must agree. VariantCount must stay last, because it gives the arrays their size.
enum Variant {
    MonzaNormal,
    MonzaReversed,
    CanyonNormal,
    CanyonReversed,
    CountryNormal,
    CountryReversed,
    Desert_1,
    Desert_2,
    Desert_3,
    TestNormal,
    TestReversed,
    Desert_Random,
    VariantCount,
};

using Tables = std::array<AISpeedLimits::Table AISpeedLimits::*, VariantCount>;

using L = AISpeedLimits;
// Entries stand in Variant order: CanyonReversed is 3 and so picks the fourth entry. The compiler
// rejects a surplus entry but not a missing one, which would leave a null member pointer at the
// end, and it can't notice two swapped entries. The same holds for the five arrays that follow.
constexpr Tables kVice = {
    &L::viceMonzaNormal,   &L::viceMonzaReversed,   &L::viceCanyonNormal, &L::viceCanyonReversed,
    &L::viceCountryNormal, &L::viceCountryReversed, &L::viceDesert_1,     &L::viceDesert_2,
    &L::viceDesert_3,      &L::viceTestNormal,      &L::viceTestReversed, &L::viceDesert_Random,
};
constexpr Tables kBlaze = {
    &L::blazeMonzaNormal,    &L::blazeMonzaReversed, &L::blazeCanyonNormal,
    &L::blazeCanyonReversed, &L::blazeCountryNormal, &L::blazeCountryReversed,
    &L::blazeDesert_1,       &L::blazeDesert_2,      &L::blazeDesert_3,
    &L::blazeTestNormal,     &L::blazeTestReversed,  &L::blazeDesert_Random,
};
constexpr Tables kBullet = {
    &L::bulletMonzaNormal,    &L::bulletMonzaReversed, &L::bulletCanyonNormal,
    &L::bulletCanyonReversed, &L::bulletCountryNormal, &L::bulletCountryReversed,
    &L::bulletDesert_1,       &L::bulletDesert_2,      &L::bulletDesert_3,
    &L::bulletTestNormal,     &L::bulletTestReversed,  &L::bulletDesert_Random,
};
constexpr Tables kR18 = {
    &L::r18MonzaNormal,   &L::r18MonzaReversed,   &L::r18CanyonNormal, &L::r18CanyonReversed,
    &L::r18CountryNormal, &L::r18CountryReversed, &L::r18Desert_1,     &L::r18Desert_2,
    &L::r18Desert_3,      &L::r18TestNormal,      &L::r18TestReversed, &L::r18Desert_Random,
};
constexpr Tables kSunstorm = {
    &L::sunstormMonzaNormal,    &L::sunstormMonzaReversed, &L::sunstormCanyonNormal,
    &L::sunstormCanyonReversed, &L::sunstormCountryNormal, &L::sunstormCountryReversed,
    &L::sunstormDesert_1,       &L::sunstormDesert_2,      &L::sunstormDesert_3,
    &L::sunstormTestNormal,     &L::sunstormTestReversed,  &L::sunstormDesert_Random,
};
constexpr Tables kTsunami = {
    &L::tsunamiMonzaNormal,    &L::tsunamiMonzaReversed, &L::tsunamiCanyonNormal,
    &L::tsunamiCanyonReversed, &L::tsunamiCountryNormal, &L::tsunamiCountryReversed,
    &L::tsunamiDesert_1,       &L::tsunamiDesert_2,      &L::tsunamiDesert_3,
    &L::tsunamiTestNormal,     &L::tsunamiTestReversed,  &L::tsunamiDesert_Random,
};

// Maps a course number to its table; 0, negative numbers and anything above 3 count as a random
// course.
Variant DesertVariant(int course) {
    switch (course) {
        case 1:
            return Desert_1;
        case 2:
            return Desert_2;
        case 3:
            return Desert_3;
        default:
            return Desert_Random;
    }
}

// Yields an index below VariantCount for whatever track value comes in, since the default shares
// the Monza case; Pick relies on that when it indexes without a check.
Variant ChooseVariant(const TrackInfo& info, bool reversed) {
    switch (info.track) {
        case TrackInfo::Track::Canyon:
            return reversed ? CanyonReversed : CanyonNormal;
        case TrackInfo::Track::Country:
            return reversed ? CountryReversed : CountryNormal;
        case TrackInfo::Track::Desert:
            // The course is point to point through numbered gates: reversed, it is the same.
            return DesertVariant(info.additionalParam);
        case TrackInfo::Track::Test:
            return reversed ? TestReversed : TestNormal;
        case TrackInfo::Track::Monza:
        default:
            return reversed ? MonzaReversed : MonzaNormal;
    }
}

// The member pointer is applied to the static instance, so the result is an lvalue and the
// returned span views the table itself. Going through a local copy of the vector would leave the
// span dangling. For a reversed Canyon race, ChooseVariant gives 3 and the span covers the type's
// CanyonReversed table.
Table Pick(const Tables& tables, bool reversed) {
    const TrackInfo* info = setup::Global::CurrentTrack();
    if (info == nullptr) {
        return {};
    }
    return AISpeedLimits::Get().*tables[ChooseVariant(*info, reversed)];
}

// The order matters: the first entry is TableType's starting candidate, and earlier entries win
// ties. A type added here also needs its own array and a case in both Select methods, or it falls
// to their Bullet default.
constexpr std::array<CarModel, 6> kTableTypes = {CarModel::Bullet,   CarModel::Tsunami,
                                                 CarModel::Blaze,    CarModel::R18,
                                                 CarModel::Sunstorm, CarModel::Vice};

}  // namespace

// Scans the candidates once, keeping the smallest distance in top speed so far. With a car at 200
// and, say, Bullet at 190 and Tsunami at 210, both are 10 away and Bullet stays.
CarModel AISpeedLimitsSelector::TableType(CarModel type) {
    const int top = vehicle::Car::TopDisplaySpeed(type);
    CarModel best = kTableTypes[0];
    for (CarModel candidate : kTableTypes) {
        // An exact match ends the search at once, even if an earlier candidate has the same top
        // speed.
        if (candidate == type) {
            return type;
        }
        // The strict comparison is what keeps the earlier candidate on equal distance.
        if (std::abs(vehicle::Car::TopDisplaySpeed(candidate) - top) <
            std::abs(vehicle::Car::TopDisplaySpeed(best) - top)) {
            best = candidate;
        }
    }
    return best;
}

// TableType returns one of the six table types, so the default case stands for Bullet alone.
Table AISpeedLimitsSelector::SelectNormalSpeedLimitsArray(const vehicle::Car& car) const {
    switch (TableType(car.type)) {
        case CarModel::Tsunami:
            return TsunamiSelectNormal(car);
        case CarModel::Blaze:
            return BlazeSelectNormal(car);
        case CarModel::R18:
            return R18SelectNormal(car);
        case CarModel::Sunstorm:
            return SunstormSelectNormal(car);
        case CarModel::Vice:
            return ViceSelectNormal(car);
        default:
            return BulletSelectNormal(car);
    }
}

// Same dispatch as for the normal direction. On the Desert both methods end at the same table,
// because ChooseVariant ignores the direction there.
Table AISpeedLimitsSelector::SelectReversedSpeedLimitsArray(const vehicle::Car& car) const {
    switch (TableType(car.type)) {
        case CarModel::Tsunami:
            return TsunamiSelectReversed(car);
        case CarModel::Blaze:
            return BlazeSelectReversed(car);
        case CarModel::R18:
            return R18SelectReversed(car);
        case CarModel::Sunstorm:
            return SunstormSelectReversed(car);
        case CarModel::Vice:
            return ViceSelectReversed(car);
        default:
            return BulletSelectReversed(car);
    }
}

// The per-type methods leave the car unused: the array passed to Pick fixes the type. Called
// directly with a car of another type, they still return their own type's table.
Table AISpeedLimitsSelector::BlazeSelectNormal(const vehicle::Car&) const {
    return Pick(kBlaze, false);
}
Table AISpeedLimitsSelector::BulletSelectNormal(const vehicle::Car&) const {
    return Pick(kBullet, false);
}
Table AISpeedLimitsSelector::R18SelectNormal(const vehicle::Car&) const {
    return Pick(kR18, false);
}
Table AISpeedLimitsSelector::SunstormSelectNormal(const vehicle::Car&) const {
    return Pick(kSunstorm, false);
}
Table AISpeedLimitsSelector::TsunamiSelectNormal(const vehicle::Car&) const {
    return Pick(kTsunami, false);
}
Table AISpeedLimitsSelector::ViceSelectNormal(const vehicle::Car&) const {
    return Pick(kVice, false);
}
// From here on the methods differ from those above only in the flag, which Pick passes on to
// ChooseVariant.
Table AISpeedLimitsSelector::BlazeSelectReversed(const vehicle::Car&) const {
    return Pick(kBlaze, true);
}
Table AISpeedLimitsSelector::BulletSelectReversed(const vehicle::Car&) const {
    return Pick(kBullet, true);
}
Table AISpeedLimitsSelector::R18SelectReversed(const vehicle::Car&) const {
    return Pick(kR18, true);
}
Table AISpeedLimitsSelector::SunstormSelectReversed(const vehicle::Car&) const {
    return Pick(kSunstorm, true);
}
Table AISpeedLimitsSelector::TsunamiSelectReversed(const vehicle::Car&) const {
    return Pick(kTsunami, true);
}
Table AISpeedLimitsSelector::ViceSelectReversed(const vehicle::Car&) const {
    return Pick(kVice, true);
}

}  // namespace opponents
