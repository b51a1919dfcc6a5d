#pragma once

#include <cstdint>

namespace setup {

// The game modes a stage can carry; None is a plain race.
enum class GameMode : int32_t {
    None = 0,
    Duel = 1,
    Endurance = 2,
    Domination = 3,
    BestSpeed = 4,
    Survival = 5,
    Findings = 6,
    BestTime = 7,
    Overtake = 8,
    KingOfTheHill = 9,
    LapRace3x = 10,
};

}  // namespace setup
