// Whole one-lap races of four cars, three of them AI opponents and car 0 on the autopilot,
// over every track and direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessRace.h"
#include "app/LaunchOptions.h"
#include "engine/platform/AppPaths.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;

struct RaceCase {
    Track track;
    bool reversed;
    uint64_t seed;
    std::optional<int> stage = std::nullopt;  // the Desert's course; 0 a random one
};

std::string CaseName(const RaceCase& c) {
    return std::string(setup::TrackInfo::TrackName(c.track)) + (c.reversed ? "Reversed" : "") +
           (c.stage ? "Course" + std::to_string(*c.stage) : "") + "Seed" + std::to_string(c.seed);
}

const std::vector<RaceCase> kRaces = {
    {Track::Monza, false, 1},     {Track::Monza, true, 2},      {Track::Canyon, false, 1},
    {Track::Canyon, true, 2},     {Track::Country, false, 3},   {Track::Country, true, 1},
    {Track::Test, false, 1},      {Track::Test, true, 2},       {Track::Desert, false, 1, 1},
    {Track::Desert, false, 2, 1}, {Track::Desert, false, 1, 2}, {Track::Desert, false, 2, 2},
    {Track::Desert, false, 1, 3}, {Track::Desert, false, 2, 3}, {Track::Desert, false, 1, 0},
    {Track::Desert, false, 2, 0},
};

class FullRaceTest : public ::testing::TestWithParam<RaceCase> {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/cs-test-races-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        engine::AppPaths::SetDataDir(dataDir_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir_); }

    static HeadlessRace::Report Race(const RaceCase& c) {
        LaunchOptions options;
        options.headless = true;
        options.track = c.track;
        options.reversed = c.reversed;
        options.seed = c.seed;
        options.param = c.stage;
        return HeadlessRace(options).Run();
    }

    static inline std::filesystem::path dataDir_;
};

TEST_P(FullRaceTest, EveryCarFinishesItsLapCloseToTheWinnerAndApartFromTheOthers) {
    const HeadlessRace::Report report = Race(GetParam());
    ASSERT_TRUE(report.problem.empty()) << report.problem;
    ASSERT_EQ(report.cars.size(), 4u);
    ASSERT_TRUE(report.allFinished) << HeadlessRace::ToText(report);

    double winner = 1e30;
    double slowest = 0.0;
    for (const auto& car : report.cars) {
        SCOPED_TRACE(car.name);
        EXPECT_TRUE(car.finished);
        EXPECT_EQ(car.laps, 1);
        EXPECT_LE(car.resets, 2);
        ASSERT_GT(car.finishSeconds, 0.0);
        winner = std::min(winner, car.finishSeconds);
        slowest = std::max(slowest, car.finishSeconds);
    }
    EXPECT_LE(slowest, 2.0 * winner);
    // Everyone has a result line, the player's among them.
    EXPECT_EQ(report.results.size(), 4u);
    EXPECT_TRUE(report.playerFinished);
    // No two cars end up in one spot.
    for (size_t a = 0; a < report.cars.size(); ++a) {
        for (size_t b = a + 1; b < report.cars.size(); ++b) {
            const auto& p = report.cars[a].finalPosition;
            const auto& q = report.cars[b].finalPosition;
            const float dx = p[0] - q[0];
            const float dz = p[2] - q[2];
            EXPECT_GT(dx * dx + dz * dz, 1.0f) << a << " and " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, FullRaceTest, ::testing::ValuesIn(kRaces),
                         [](const auto& info) { return CaseName(info.param); });

// One race run twice in one process is the same race to the bit; another seed brings other
// opponents.
TEST(FullRaceRepeatTest, TheSameSeedGivesTheSameRaceAndAnotherSeedOtherOpponents) {
    char pattern[] = "/tmp/cs-test-races-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    engine::AppPaths::SetDataDir(pattern);
    LaunchOptions options;
    options.headless = true;
    options.track = Track::Test;
    options.reversed = true;
    options.seed = 5;
    const auto first = HeadlessRace(options).Run();
    const auto second = HeadlessRace(options).Run();
    options.seed = 6;
    const auto other = HeadlessRace(options).Run();
    std::filesystem::remove_all(pattern);

    ASSERT_TRUE(first.allFinished);
    EXPECT_EQ(HeadlessRace::ToJson(first), HeadlessRace::ToJson(second));
    ASSERT_EQ(first.cars.size(), other.cars.size());
    bool differ = false;
    for (size_t i = 1; i < first.cars.size(); ++i) {
        differ = differ || first.cars[i].name != other.cars[i].name;
    }
    EXPECT_TRUE(differ);
}

// The window and sound libraries are opened only for a window or a sound device: a headless
// race maps none of them, nor what they pull in.
// The mapped files whose path holds one of the names.
std::set<std::string> MappedLibraries(std::initializer_list<const char*> names) {
    std::set<std::string> found;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* name : names) {
            if (line.find(name) != std::string::npos) {
                found.insert(line.substr(line.find('/')));
            }
        }
    }
    return found;
}

TEST(FullRaceRepeatTest, AHeadlessRaceLeavesTheWindowAndSoundLibrariesUnopened) {
    // A build that links GL's X11 part (the sanitizer build does) maps X11 before any race;
    // the race itself must open none of them.
    const std::set<std::string> before = MappedLibraries({"libX11", "libwayland"});
    char pattern[] = "/tmp/cs-test-races-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    engine::AppPaths::SetDataDir(pattern);
    LaunchOptions options;
    options.headless = true;
    options.track = Track::Test;
    options.seed = 1;
    options.maxTime = 5.0;
    HeadlessRace(options).Run();
    std::filesystem::remove_all(pattern);

    EXPECT_EQ(MappedLibraries({"libSDL2", "libasound", "libpulse"}), std::set<std::string>{});
    EXPECT_EQ(MappedLibraries({"libX11", "libwayland"}), before);
}

}  // namespace
}  // namespace app
