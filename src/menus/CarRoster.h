#pragma once

#include <array>
#include <string>
#include <string_view>

#include "setup/CarModel.h"

namespace menus {

// What the car screen and the garage show of the fifteen cars: each season's three cars with
// their English names and class, the names and classes as the player reads them, and the
// stats and prices of the cards.
//
// Stats of car i (0..2) of season s: speed the season's, acceleration the season's base +
// 0.08 i, handling its base + 0.04 i (a value above 1 is passed on as it is); the card's price
// is 100, 150, 200, 250 or 300 by season.
class CarRoster {
public:
    static constexpr int kSeasonCount = 5;
    static constexpr int kCarsPerSeason = 3;

    struct Stats {
        float speedStat = 0.0f;
        float accelStat = 0.0f;
        float handlingStat = 0.0f;
        int price = 0;
    };

    // Season 1..5, car 0..2; none (zero stats) outside.
    static Stats StatsFor(int seasonNum, int carIndex);
    // The English name and class as the cars' records carry them.
    static std::string_view EnglishName(int seasonNum, int carIndex);
    static std::string_view EnglishClass(int seasonNum);
    // The name as shown: the Chinese name of one of the fifteen known names, else the name as it
    // is (compared exactly, case and blanks included).
    static std::string DisplayName(std::string_view englishName);
    // The class as shown: the Chinese class of the five known classes, else as it is.
    static std::string DisplayClass(std::string_view englishClass);
};

}  // namespace menus
