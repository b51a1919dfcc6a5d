/*
 * Holds the fixed tables of the cars and answers lookups in them. Seasons count from 1 and cars
 * from 0; Known guards the indexed lookups, which give zero stats or an empty view outside the
 * range. The English texts double as keys for the Chinese ones, so a caller fetches the English
 * name or class first and passes it to DisplayName or DisplayClass for a label.
 */
#include "menus/CarRoster.h"

#include <unordered_map>

namespace menus {

namespace {

struct SeasonStats {
    float speed;
    float accelBase;
    float handlingBase;
    int price;
};

// One row per season in season order; accelBase and handlingBase are the values of car 0, which
// StatsFor raises for the later cars.
constexpr std::array<SeasonStats, CarRoster::kSeasonCount> kSeasonStats{{
    {0.45f, 0.5f, 0.75f, 100},
    {0.58f, 0.69f, 0.68f, 150},
    {0.72f, 0.64f, 0.58f, 200},
    {0.87f, 0.73f, 0.9f, 250},
    {0.95f, 0.9f, 0.8f, 300},
}};

// The cars' own names, in the order of the seasons' cars (StageRaceSetup::SeasonCars).
constexpr std::array<std::array<std::string_view, CarRoster::kCarsPerSeason>,
                     CarRoster::kSeasonCount>
    kNames{{
        {"Pathfinder", "Hornet R", "Horizon WR"},
        {"Ronin XR8", "Sentinel 505", "Density Turbo"},
        {"Valiant", "Corsair ", "Raven XDouble"},
        {"Harrier GT", "Dragonfly", "Hummingbird"},
        {"Falcon ", "Hawk JJ V12", "Zentri Cacuna"},
    }};

constexpr std::array<std::string_view, CarRoster::kSeasonCount> kClasses{
    "Casual Fast", "Fast & Furious", "Muscle Classic", "GT", "Le Mans"};

// Built once and kept for the process.
const std::unordered_map<std::string_view, std::string_view>& NameTable() {
    // The keys must match kNames character for character, including the blank at the end of
    // "Corsair " and "Falcon "; a name that differs is shown in English. The views point at string
    // literals, so they stay valid as long as the program runs.
    static const std::unordered_map<std::string_view, std::string_view> table{
        {"Pathfinder", "探路者"},      {"Horizon WR", "地平线"}, {"Hornet R", "大黄蜂"},
        {"Density Turbo", "密度涡轮"}, {"Sentinel 505", "哨兵"}, {"Hummingbird", "蜂鸟"},
        {"Zentri Cacuna", "中心"},     {"Dragonfly", "蜻蜓"},    {"Harrier GT", "燃气轮机"},
        {"Valiant", "战鸽"},           {"Ronin XR8", "浪人"},    {"Falcon ", "猎鹰"},
        {"Corsair ", "海盗"},          {"Hawk JJ V12", "飞鹰"},  {"Raven XDouble", "乌鸦"},
    };
    return table;
}

const std::unordered_map<std::string_view, std::string_view>& ClassTable() {
    static const std::unordered_map<std::string_view, std::string_view> table{
        {"Casual Fast", "休闲快速"},    {"Fast & Furious", "速度与激情"},
        {"Muscle Classic", "肌肉经典"}, {"GT", "高性能跑车"},
        {"Le Mans", "极速狂飙"},
    };
    return table;
}

// Must pass before an index is cast to size_t, where a negative number would become a huge one.
bool Known(int seasonNum, int carIndex) {
    return seasonNum >= 1 && seasonNum <= CarRoster::kSeasonCount && carIndex >= 0 &&
           carIndex < CarRoster::kCarsPerSeason;
}

}  // namespace

CarRoster::Stats CarRoster::StatsFor(int seasonNum, int carIndex) {
    if (!Known(seasonNum, carIndex)) {
        return {};
    }
    const SeasonStats& s = kSeasonStats[static_cast<size_t>(seasonNum - 1)];
    const auto i = static_cast<float>(carIndex);
    // Season 5, car 2 gives speed 0.95, acceleration 0.9 + 0.16 = 1.06, handling 0.8 + 0.08 = 0.88
    // and price 300; nothing is clamped here.
    return {s.speed, s.accelBase + 0.08f * i, s.handlingBase + 0.04f * i, s.price};
}

std::string_view CarRoster::EnglishName(int seasonNum, int carIndex) {
    return Known(seasonNum, carIndex)
               ? kNames[static_cast<size_t>(seasonNum - 1)][static_cast<size_t>(carIndex)]
               : std::string_view{};
}

std::string_view CarRoster::EnglishClass(int seasonNum) {
    // Car 0 is within range in every season, so this tests the season alone.
    return Known(seasonNum, 0) ? kClasses[static_cast<size_t>(seasonNum - 1)] : std::string_view{};
}

std::string CarRoster::DisplayName(std::string_view englishName) {
    const auto& table = NameTable();
    const auto found = table.find(englishName);
    return std::string(found != table.end() ? found->second : englishName);
}

std::string CarRoster::DisplayClass(std::string_view englishClass) {
    const auto& table = ClassTable();
    const auto found = table.find(englishClass);
    return std::string(found != table.end() ? found->second : englishClass);
}

}  // namespace menus
