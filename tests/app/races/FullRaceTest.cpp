// Whole one-lap races of four cars, three of them AI opponents and car 0 on the autopilot,
// over every track and direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessRace.h"
#include "app/LaunchOptions.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPaths.h"
#include "race/DesertTrackController.h"
#include "race/GameController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "vehicle/Car.h"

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
    {Track::Monza, false, 1},
    {Track::Monza, true, 2},
    {Track::Canyon, false, 1},
    {Track::Canyon, true, 2},
    {Track::Country, false, 3},
    {Track::Country, true, 1},
    {Track::Test, false, 1},
    {Track::Test, true, 2},
    {Track::Desert, false, 1, 1},
    {Track::Desert, false, 2, 1},
    {Track::Desert, false, 1, 2},
    {Track::Desert, false, 2, 2},
    {Track::Desert, false, 1, 3},
    {Track::Desert, false, 2, 3},
    {Track::Desert, false, 1, 0},
    {Track::Desert, false, 2, 0},
    // A drawn course with a gate that stood edge-on to the leg into it: a car slipped past.
    {Track::Desert, false, 9, 0},
    // A long drawn course: 10.7 km of straight legs through its gates, 13 minutes.
    {Track::Desert, false, 12, 0},
    // A car that the start phase left aiming beyond the back straight's wall.
    {Track::Monza, false, 5},
};

// Follows every car along the buoy line while the race runs, measuring the metres each has
// driven from the start buoy (unwrapped over laps, negative on the grid behind it), and
// compares the standings the race keeps with that order. Cars closer than a few buoys apart
// are not compared: the standings resolve them by the buoys' own rule.
class TrackOrderWatch {
public:
    static constexpr float kCloseMetres = 25.0f;

    void Frame() {
        const race::TrackController* track = race::TrackController::instance;
        const race::GameController* control = race::GameController::instance;
        // The Desert keeps no standings on the way.
        if (track == nullptr || control == nullptr || !control->raceStarted ||
            !track->positionUpdateEnabled) {
            return;
        }
        if (line_.empty()) {
            Lay(*track);
        }
        const size_t n = std::min(control->cars.size(), static_cast<size_t>(track->carCount()));
        along_.resize(n);
        for (size_t c = 0; c < n; ++c) {
            if (control->cars[c] == nullptr) {
                continue;
            }
            Follow(along_[c], control->cars[c]->transform().position());
        }
        ++frames_;
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = 0; b < n; ++b) {
                const auto& pa = track->playerProgresses[a];
                const auto& pb = track->playerProgresses[b];
                if (a == b || pa.finished || pb.finished || !along_[a].known || !along_[b].known ||
                    along_[a].metres < along_[b].metres + kCloseMetres) {
                    continue;
                }
                if (pa.currentPosition >= pb.currentPosition) {
                    ++wrongFrames_;
                    if (firstWrong_.empty()) {
                        firstWrong_ =
                            "frame " + std::to_string(frames_) + ": car " + std::to_string(a) +
                            " at " + std::to_string(along_[a].metres) + " m reads " +
                            std::to_string(pa.currentPosition) + ", car " + std::to_string(b) +
                            " at " + std::to_string(along_[b].metres) + " m reads " +
                            std::to_string(pb.currentPosition);
                    }
                }
            }
        }
    }

    long long frames() const { return frames_; }
    // The buoy line's length, once the race has started; 0 on the Desert.
    float lapMetres() const { return metresAt_.empty() ? 0.0f : metresAt_.back(); }
    long long wrongFrames() const { return wrongFrames_; }
    const std::string& firstWrong() const { return firstWrong_; }

private:
    struct Along {
        bool known = false;
        size_t segment = 0;
        float lapMetres = 0.0f;  // on the loop, from the start buoy
        float metres = 0.0f;     // unwrapped
    };

    // The buoys in driving order from the start buoy, with the metres to each.
    void Lay(const race::TrackController& track) {
        const int count = static_cast<int>(track.buoys.size());
        const int step = track.isReverse ? -1 : 1;
        for (int j = 0; j < count; ++j) {
            const int index = (((track.startBuoy + step * j) % count) + count) % count;
            line_.push_back(track.buoys[static_cast<size_t>(index)]->position());
        }
        metresAt_.assign(line_.size() + 1, 0.0f);
        for (size_t j = 0; j < line_.size(); ++j) {
            metresAt_[j + 1] = metresAt_[j] + Flat(line_[(j + 1) % line_.size()] - line_[j]);
        }
    }

    static float Flat(glm::vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }

    void Follow(Along& car, glm::vec3 p) {
        const size_t count = line_.size();
        const size_t window = car.known ? 12 : count;
        float best = 1e30f;
        float bestMetres = 0.0f;
        size_t bestSegment = car.segment;
        for (size_t k = 0; k < 2 * window + 1 && k < count; ++k) {
            const size_t j = (car.segment + count - (car.known ? window : 0) + k) % count;
            const glm::vec3 a = line_[j];
            const glm::vec3 d = line_[(j + 1) % count] - a;
            const float length2 = d.x * d.x + d.z * d.z;
            const float t =
                length2 > 0.0f
                    ? std::clamp(((p.x - a.x) * d.x + (p.z - a.z) * d.z) / length2, 0.0f, 1.0f)
                    : 0.0f;
            const float dx = a.x + t * d.x - p.x;
            const float dz = a.z + t * d.z - p.z;
            if (dx * dx + dz * dz < best) {
                best = dx * dx + dz * dz;
                bestSegment = j;
                bestMetres = metresAt_[j] + t * (metresAt_[j + 1] - metresAt_[j]);
            }
        }
        const float lap = metresAt_.back();
        const auto wrapped = [lap](float m) {
            return m > 0.5f * lap ? m - lap : (m < -0.5f * lap ? m + lap : m);
        };
        car.metres =
            car.known ? car.metres + wrapped(bestMetres - car.lapMetres) : wrapped(bestMetres);
        car.lapMetres = bestMetres;
        car.segment = bestSegment;
        car.known = true;
    }

    std::vector<glm::vec3> line_;
    std::vector<float> metresAt_;
    std::vector<Along> along_;
    long long frames_ = 0;
    long long wrongFrames_ = 0;
    std::string firstWrong_;
};

// The Desert course's length as the crow flies: from the grid through its gates in order,
// read once the course is drawn.
class CourseWatch {
public:
    void Frame() {
        const auto* desert =
            dynamic_cast<const race::DesertTrackController*>(race::TrackController::instance);
        if (metres_ > 0.0f || desert == nullptr || desert->startPositions == nullptr) {
            return;
        }
        glm::vec3 from = desert->startPositions->position();
        for (const auto& gate : desert->checkpoints) {
            const glm::vec3 at = gate->transform().position();
            metres_ += std::hypot(at.x - from.x, at.z - from.z);
            from = at;
        }
    }
    float metres() const { return metres_; }

private:
    float metres_ = 0.0f;
};

// Every place taken once; the finished cars first, in the order they finished.
void ExpectPlacesInFinishOrder(const HeadlessRace::Report& report) {
    std::vector<int> places;
    for (const auto& car : report.cars) {
        places.push_back(car.position);
    }
    std::sort(places.begin(), places.end());
    std::vector<int> every(report.cars.size());
    std::iota(every.begin(), every.end(), 1);
    EXPECT_EQ(places, every);
    for (const auto& a : report.cars) {
        for (const auto& b : report.cars) {
            if (a.finished && (!b.finished || a.finishSeconds < b.finishSeconds)) {
                EXPECT_LT(a.position, b.position)
                    << a.name << " finished at " << a.finishSeconds << " s, " << b.name
                    << (b.finished ? " at " + std::to_string(b.finishSeconds) + " s" : " not");
            }
        }
    }
}

struct RaceRun {
    HeadlessRace::Report report;
    // The lap's buoy line, or the Desert course's straight legs.
    float routeMetres = 0.0f;
    long long watchedFrames = 0;
    long long wrongFrames = 0;
    std::string firstWrong;
};

class FullRaceTest : public ::testing::TestWithParam<RaceCase> {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/cs-test-races-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        engine::AppPaths::SetDataDir(dataDir_);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(dataDir_);
        runs_.clear();
    }

    // Each race runs once; its tests read the same run.
    static const RaceRun& Race(const RaceCase& c) {
        const std::string name = CaseName(c);
        if (const auto found = runs_.find(name); found != runs_.end()) {
            return found->second;
        }
        LaunchOptions options;
        options.headless = true;
        options.track = c.track;
        options.reversed = c.reversed;
        options.seed = c.seed;
        options.param = c.stage;
        TrackOrderWatch watch;
        CourseWatch course;
        HeadlessRace race(options);
        race.SetFrameObserver([&watch, &course] {
            watch.Frame();
            course.Frame();
        });
        RaceRun run;
        run.report = race.Run();
        run.routeMetres = c.track == Track::Desert ? course.metres() : watch.lapMetres();
        run.watchedFrames = watch.frames();
        run.wrongFrames = watch.wrongFrames();
        run.firstWrong = watch.firstWrong();
        return runs_.emplace(name, std::move(run)).first->second;
    }

    static inline std::filesystem::path dataDir_;
    static inline std::map<std::string, RaceRun> runs_;
};

TEST_P(FullRaceTest, EveryCarFinishesItsLapCloseToTheWinnerAndApartFromTheOthers) {
    const HeadlessRace::Report& report = Race(GetParam()).report;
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

// Each car covers its route at a sane pace. The floor is 40 km/h over the lap's buoy line, or
// over the straight legs of a Desert course (which a car drives along curves): under the
// lowest cruising limit of any course, a drawn Desert course's 14.6 m/s, and far over a car
// that misses a gate and drives the course round once more.
TEST_P(FullRaceTest, EveryCarKeepsASanePaceOverItsRoute) {
    constexpr double kFloorMs = 40.0 / 3.6;
    const RaceRun& run = Race(GetParam());
    ASSERT_GT(run.routeMetres, 1000.0f);
    for (const auto& car : run.report.cars) {
        SCOPED_TRACE(car.name);
        ASSERT_GT(car.finishSeconds, 0.0);
        EXPECT_GE(run.routeMetres / car.finishSeconds, kFloorMs)
            << run.routeMetres << " m in " << car.finishSeconds << " s";
    }
}

// Through the race every car's place agrees with the order the cars stand in on the track,
// and at the end with the order they finished in: each place taken once, the winner first.
TEST_P(FullRaceTest, StandingsFollowTheTrackAndTheFinish) {
    const RaceRun& run = Race(GetParam());
    const HeadlessRace::Report& report = run.report;
    ASSERT_TRUE(report.problem.empty()) << report.problem;
    if (GetParam().track != Track::Desert) {
        EXPECT_GT(run.watchedFrames, 1000);
    }
    EXPECT_EQ(run.wrongFrames, 0) << run.firstWrong;

    ExpectPlacesInFinishOrder(report);
}

INSTANTIATE_TEST_SUITE_P(Tracks, FullRaceTest, ::testing::ValuesIn(kRaces),
                         [](const auto& info) { return CaseName(info.param); });

// A mode that ranks the cars as a plain race does, over three laps: the same agreement with
// the track while it runs, and the finishers first.
TEST(ModeStandingsTest, ThreeLapsOfCountryFollowTheTrackAndTheFinish) {
    char pattern[] = "/tmp/cs-test-races-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    engine::AppPaths::SetDataDir(pattern);
    LaunchOptions options;
    options.headless = true;
    options.track = Track::Country;
    options.mode = setup::GameMode::LapRace3x;
    options.seed = 1;
    options.maxTime = 1125.0;
    TrackOrderWatch watch;
    HeadlessRace race(options);
    race.SetFrameObserver([&watch] { watch.Frame(); });
    const HeadlessRace::Report report = race.Run();
    std::filesystem::remove_all(pattern);

    ASSERT_TRUE(report.problem.empty()) << report.problem;
    EXPECT_GT(watch.frames(), 1000);
    EXPECT_EQ(watch.wrongFrames(), 0) << watch.firstWrong();
    ExpectPlacesInFinishOrder(report);
}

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

// The window, sound and web libraries are opened only for a window, a sound device or a web
// request: a headless race maps none of them, nor what they pull in.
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

TEST(FullRaceRepeatTest, AHeadlessRaceLeavesTheWindowSoundAndWebLibrariesUnopened) {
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

    EXPECT_EQ(MappedLibraries({"libSDL2", "libasound", "libpulse", "libcurl", "libssl"}),
              std::set<std::string>{});
    EXPECT_EQ(MappedLibraries({"libX11", "libwayland"}), before);
}

}  // namespace
}  // namespace app
