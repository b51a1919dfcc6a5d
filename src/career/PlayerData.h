#pragma once

#include <string>

namespace career {

// The player's profile as the rest of the game reads it.
class PlayerData {
public:
    // The player's driver name; it becomes the name of car 0 in every race.
    static inline std::string name = "You";
    // Training races still to run; while above 0 every race is a training race.
    static inline int trainingRaces = 0;
};

}  // namespace career
