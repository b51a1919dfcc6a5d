#pragma once

#include <array>

namespace career {

// The career's price and prize tables. Seasons, tiers and cars are 1-based in the game and
// index these tables minus one; stages are 0-based. Read-only.
class LocksPriceConfig {
public:
    static constexpr int seasonCount = 5;
    static constexpr int tiersPerSeason = 4;
    static constexpr int carsPerSeason = 3;
    static constexpr int stagesPerSeason = 10;
    // Columns of the stage tables: gold, silver, bronze.
    static constexpr int cupColumns = 3;

    template <int Columns>
    using SeasonTable = std::array<std::array<int, Columns>, seasonCount>;
    using StageTable =
        std::array<std::array<std::array<int, cupColumns>, stagesPerSeason>, seasonCount>;

    // A season opens when the cup total reaches its cup price or when its money price is paid.
    static constexpr std::array<int, seasonCount> seasonUnlockCupPrice{0, 12, 24, 36, 48};
    static constexpr std::array<int, seasonCount> seasonUnlockGoldPrice{0, 4550, 18200, 72800,
                                                                        290000};

    // Tiers open by cups only: 3 cups for each tier before this one over the whole career.
    static constexpr SeasonTable<tiersPerSeason> stageUnlockCupPrice = [] {
        SeasonTable<tiersPerSeason> table{};
        for (int s = 0; s < seasonCount; ++s) {
            for (int t = 0; t < tiersPerSeason; ++t) {
                table[s][t] = 3 * (tiersPerSeason * s + t);
            }
        }
        return table;
    }();
    // Shown next to a tier only; a tier cannot be bought.
    static constexpr SeasonTable<tiersPerSeason> stageUnlockGoldPrice = [] {
        SeasonTable<tiersPerSeason> table{};
        for (int s = 0; s < seasonCount; ++s) {
            for (int t = 0; t < tiersPerSeason; ++t) {
                table[s][t] = 10 * (tiersPerSeason * s + t);
            }
        }
        return table;
    }();

    // Cars are bought with money; the first car of every season is free.
    static constexpr SeasonTable<carsPerSeason> carUnlockGoldPrice{{
        {0, 280, 990},
        {0, 1120, 4000},
        {0, 4470, 15900},
        {0, 17900, 63400},
        {0, 71500, 253500},
    }};
    // Shown next to a car only.
    static constexpr SeasonTable<carsPerSeason> carUnlockCupPrice{{
        {0, 6, 12},
        {0, 32, 38},
        {0, 58, 64},
        {0, 84, 90},
        {0, 110, 116},
    }};

    // The money a stage pays [season - 1][stage][gold, silver, bronze]; a race without a cup
    // pays the bronze amount. Silver is two thirds and bronze one third of gold.
    static constexpr StageTable goldPrize = [] {
        constexpr std::array<std::array<int, stagesPerSeason>, seasonCount> gold{{
            {300, 120, 300, 210, 300, 300, 120, 180, 300, 900},
            {1200, 480, 1200, 840, 1200, 1200, 480, 720, 1200, 3600},
            {4800, 1920, 4800, 3360, 4800, 4800, 1920, 2280, 4800, 14400},
            {19200, 7680, 19200, 13440, 19200, 19200, 7680, 11520, 19200, 57600},
            {76800, 30720, 76800, 53760, 76800, 76800, 30720, 46080, 76800, 230400},
        }};
        StageTable table{};
        for (int s = 0; s < seasonCount; ++s) {
            for (int k = 0; k < stagesPerSeason; ++k) {
                if (gold[s][k] % 3 != 0) {
                    throw "a gold prize must split into exact thirds";
                }
                table[s][k] = {gold[s][k], gold[s][k] * 2 / 3, gold[s][k] / 3};
            }
        }
        return table;
    }();

    // The result a cup needs [season - 1][stage][gold, silver, bronze], the same in every
    // season. Stage k plays game mode k + 1; stages 6 and 7 (times) count at most, stage 9 (a
    // finishing position) exactly, every other stage at least.
    static constexpr StageTable stageConditions = [] {
        constexpr std::array<std::array<int, cupColumns>, stagesPerSeason> rows{{
            {3, 2, 1},
            {1500, 1000, 500},
            {30, 20, 10},
            {200, 150, 100},
            {3, 2, 1},
            {9, 7, 2},
            {40, 60, 90},
            {60, 90, 120},
            {24, 16, 8},
            {1, 2, 3},
        }};
        StageTable table{};
        for (auto& season : table) {
            season = rows;
        }
        return table;
    }();
};

}  // namespace career
