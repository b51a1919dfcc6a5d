#pragma once

#include <span>

#include "engine/core/Component.h"
#include "setup/CarModel.h"

namespace vehicle {
class Car;
}

namespace opponents {

// Next to every opponent's AICar: picks the car's speed table (AISpeedLimits) for the race in
// setup::Global::raceData. The returned span views the shared table; it is empty only when no
// race is set up.
//
// Every race has a table: the Test Track has its own; a Desert course other than 1 to 3 (a
// random one) gets `…Desert_Random`; a reversed Desert race runs the same course as a normal
// one and so gets the normal table; a car type without tables drives with the tables of the
// type nearest to it by top speed (TableType); a track value outside the enumeration is Monza,
// as it is for TrackInfo's level names.
class AISpeedLimitsSelector : public engine::Component {
public:
    using Table = std::span<const int>;

    Table SelectNormalSpeedLimitsArray(const vehicle::Car& car) const;
    Table SelectReversedSpeedLimitsArray(const vehicle::Car& car) const;

    Table BlazeSelectNormal(const vehicle::Car& car) const;
    Table BulletSelectNormal(const vehicle::Car& car) const;
    Table R18SelectNormal(const vehicle::Car& car) const;
    Table SunstormSelectNormal(const vehicle::Car& car) const;
    Table TsunamiSelectNormal(const vehicle::Car& car) const;
    Table ViceSelectNormal(const vehicle::Car& car) const;
    Table BlazeSelectReversed(const vehicle::Car& car) const;
    Table BulletSelectReversed(const vehicle::Car& car) const;
    Table R18SelectReversed(const vehicle::Car& car) const;
    Table SunstormSelectReversed(const vehicle::Car& car) const;
    Table TsunamiSelectReversed(const vehicle::Car& car) const;
    Table ViceSelectReversed(const vehicle::Car& car) const;

    // The type whose tables a car drives with: its own if it has tables, else the one of
    // Bullet, Tsunami, Blaze, R18, Sunstorm, Vice whose top speed (vehicle::Car) is nearest to
    // the car's, the first of them on a tie.
    static setup::CarModel TableType(setup::CarModel type);
};

}  // namespace opponents
