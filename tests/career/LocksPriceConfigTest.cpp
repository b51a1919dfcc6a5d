/*
 * Pins the tables of unlock prices, race prizes and stage thresholds. Some cells are compared with
 * literal numbers, and loops then check the relations that hold between cells, so a mistyped entry
 * fails even where no literal covers it. Indexes start at 0, so seasonUnlockCupPrice[1] is the
 * price of season 2.
 */
#include "career/LocksPriceConfig.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using career::LocksPriceConfig;

TEST(LocksPriceConfigTest, UnlockPrices) {
    EXPECT_EQ(LocksPriceConfig::seasonUnlockCupPrice, (std::array<int, 5>{0, 12, 24, 36, 48}));
    EXPECT_EQ(LocksPriceConfig::seasonUnlockGoldPrice,
              (std::array<int, 5>{0, 4550, 18200, 72800, 290000}));
    EXPECT_EQ(LocksPriceConfig::stageUnlockCupPrice[0], (std::array<int, 4>{0, 3, 6, 9}));
    EXPECT_EQ(LocksPriceConfig::stageUnlockCupPrice[4], (std::array<int, 4>{48, 51, 54, 57}));
    EXPECT_EQ(LocksPriceConfig::stageUnlockGoldPrice[0][0], 0);
    EXPECT_EQ(LocksPriceConfig::stageUnlockGoldPrice[2][1], 90);
    EXPECT_EQ(LocksPriceConfig::stageUnlockGoldPrice[4][3], 190);
    EXPECT_EQ(LocksPriceConfig::carUnlockGoldPrice[0][1], 280);
    EXPECT_EQ(LocksPriceConfig::carUnlockGoldPrice[4][2], 253500);
    EXPECT_EQ(LocksPriceConfig::carUnlockCupPrice[2][2], 64);
    for (int s = 0; s < LocksPriceConfig::seasonCount; ++s) {
        // The first car of a season costs no gold, which the car rule relies on to treat it as
        // free.
        EXPECT_EQ(LocksPriceConfig::carUnlockGoldPrice[s][0], 0) << "season " << s + 1;
        // A season's first tier opens with the season itself.
        EXPECT_EQ(LocksPriceConfig::stageUnlockCupPrice[s][0],
                  LocksPriceConfig::seasonUnlockCupPrice[s]);
    }
}

TEST(LocksPriceConfigTest, PrizesGrowFourfoldPerSeasonAndSplitIntoThirds) {
    // Indexed by season, stage and finishing place, with the largest prize first.
    const auto& prize = LocksPriceConfig::goldPrize;
    EXPECT_EQ(prize[0][0], (std::array<int, 3>{300, 200, 100}));
    EXPECT_EQ(prize[0][9], (std::array<int, 3>{900, 600, 300}));
    EXPECT_EQ(prize[4][9][0], 230400);
    // The one cell that breaks the pattern.
    EXPECT_EQ(prize[2][7], (std::array<int, 3>{2280, 1520, 760}));
    for (int s = 0; s < LocksPriceConfig::seasonCount; ++s) {
        for (int k = 0; k < LocksPriceConfig::stagesPerSeason; ++k) {
            SCOPED_TRACE(testing::Message() << "season " << s + 1 << ", stage " << k);
            EXPECT_EQ(3 * prize[s][k][1], 2 * prize[s][k][0]);
            EXPECT_EQ(3 * prize[s][k][2], prize[s][k][0]);
            // Stage 7 of the third season is off the pattern, so both the step into it and the
            // step out of it are left out.
            if (s > 0 && !(s == 2 && k == 7) && !(s == 3 && k == 7)) {
                EXPECT_EQ(prize[s][k][0], 4 * prize[s - 1][k][0]);
            }
        }
    }
    // The fourth season's stage 7 is 11520, four times 2880 and not four times the 2280 stored for
    // the season before.
    EXPECT_EQ(prize[3][7][0], 4 * 2880);
}

TEST(LocksPriceConfigTest, ThresholdsAreTheSameInEverySeason) {
    const auto& conditions = LocksPriceConfig::stageConditions;
    EXPECT_EQ(conditions[0][1], (std::array<int, 3>{1500, 1000, 500}));
    EXPECT_EQ(conditions[0][5], (std::array<int, 3>{9, 7, 2}));
    EXPECT_EQ(conditions[0][6], (std::array<int, 3>{40, 60, 90}));
    EXPECT_EQ(conditions[0][9], (std::array<int, 3>{1, 2, 3}));
    for (int s = 1; s < LocksPriceConfig::seasonCount; ++s) {
        EXPECT_EQ(conditions[s], conditions[0]) << "season " << s + 1;
    }
}

}  // namespace
