#pragma once

#include <cstdint>
#include <string_view>

namespace setup {

// Every car of the game. Fifteen carry a car ID 1..15 in five groups of three (see CarInfo).
enum class CarModel : int32_t {
    Bullet = 0,
    Tsunami = 1,
    Blaze = 2,
    R18 = 3,
    Sunstorm = 4,
    Vice = 5,
    FordFiesta = 6,
    Porsche911GT3 = 7,
    BMW328iE36 = 8,
    AstonMartinV12VantageGT3 = 9,
    DodgeViper = 10,
    NissanSkyline = 11,
    FordMustangGT = 12,
    ChevroletChevelleSS = 13,
    PlymouthCuda = 14,
    AudiR10_1 = 15,
    AudiR10_2 = 16,
};

// The enumerator's name ("Porsche911GT3"); empty for a value outside the enumeration. Stored
// files are keyed by it (the recordings of a car type), so the names never change.
std::string_view ModelName(CarModel model);

}  // namespace setup
