#pragma once

#include <string>

namespace race {

// One line of a race's results, as the race controller writes it for a finishing car.
struct ResultLine {
    int place = 0;  // 0 = first
    std::string name;
    bool isPlayer = false;
    // Whatever the mode ranks by: a time, a distance, a points count.
    std::string totalTime;
    std::string bestLapTime;
};

}  // namespace race
