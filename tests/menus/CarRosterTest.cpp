// What the car screen and the garage show of the cars: names and classes as read, the stats.
#include <gtest/gtest.h>

#include "menus/CarRoster.h"
#include "menus/StatBars.h"

namespace menus {
namespace {

TEST(CarRosterTest, KnownNamesAndClassesReadInChineseAndAnythingElseStaysAsItIs) {
    EXPECT_EQ(CarRoster::DisplayName("Pathfinder"), "探路者");
    EXPECT_EQ(CarRoster::DisplayName("Falcon "), "猎鹰");
    EXPECT_EQ(CarRoster::DisplayName("Falcon"), "Falcon");
    EXPECT_EQ(CarRoster::DisplayName("pathfinder"), "pathfinder");
    EXPECT_EQ(CarRoster::DisplayClass("GT"), "高性能跑车");
    EXPECT_EQ(CarRoster::DisplayClass("Le Mans"), "极速狂飙");
    EXPECT_EQ(CarRoster::DisplayClass("gt"), "gt");
    // Every car of the seasons carries one of the fifteen known names.
    for (int season = 1; season <= 5; ++season) {
        for (int car = 0; car < 3; ++car) {
            EXPECT_NE(CarRoster::DisplayName(CarRoster::EnglishName(season, car)),
                      std::string(CarRoster::EnglishName(season, car)));
        }
    }
    // Season 4's cars are "GT" cars, while its stage screen names the season otherwise.
    EXPECT_EQ(CarRoster::DisplayClass(CarRoster::EnglishClass(4)), "高性能跑车");
}

TEST(CarRosterTest, StatsGrowWithTheCarAndAreNotCutAtOne) {
    const CarRoster::Stats middle = CarRoster::StatsFor(2, 1);
    EXPECT_FLOAT_EQ(middle.accelStat, 0.77f);
    EXPECT_FLOAT_EQ(middle.handlingStat, 0.72f);
    EXPECT_FLOAT_EQ(middle.speedStat, 0.58f);
    EXPECT_EQ(middle.price, 150);
    EXPECT_FLOAT_EQ(CarRoster::StatsFor(5, 2).accelStat, 1.06f);
    EXPECT_EQ(CarRoster::StatsFor(6, 0).price, 0);
    EXPECT_EQ(CarRoster::StatsFor(1, 3).price, 0);
}

TEST(StatBarsTest, ShowsTheWholeSegmentsOfTheStat) {
    EXPECT_EQ(StatBars::ShownSegments(10, 0.58f), 5);
    EXPECT_EQ(StatBars::ShownSegments(10, 0.0f), 0);
    EXPECT_EQ(StatBars::ShownSegments(10, -0.2f), 0);
    EXPECT_EQ(StatBars::ShownSegments(10, 1.0f), 10);
    EXPECT_EQ(StatBars::ShownSegments(10, 1.06f), 10);
}

}  // namespace
}  // namespace menus
