// Starts the real game in a window, drives it with key presses pushed into its event queue
// and looks at the screenshot it takes, as a person would look at the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "app/display/WindowRun.h"
#include "support/GameProcess.h"
#include "support/NamedCases.h"

namespace {

using namespace window_test;

class WindowedGameTest : public WindowRunTest {};

// The same race and the same checks on the desktop's GL 3.3 and on OpenGL ES 3.0, the API of
// phones.
struct ContextCase {
    const char* name;
    const char* flag;
    bool es;  // the summary line names an ES context
};

class WindowedGameContextTest : public WindowedGameTest,
                                public testing::WithParamInterface<ContextCase> {};

TEST_P(WindowedGameContextTest, DrivingARaceOfTheCommandLineShowsTheRoadTheCarAndTheHud) {
    unsetenv("CS_GLES");
    // Throttle from before "GO!" until the picture, a touch of steering on the way.
    const Shot shot = Race(
        std::string(GetParam().flag) + " --track monza --press Up@0.5-6 --press Left@3.5-3.7", 5.0);
    EXPECT_EQ(out_.find("window: OpenGL ES 3.") != std::string::npos, GetParam().es) << out_;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // The chase camera: the car in the middle of the lower half, asphalt either side of it
    // (the car is turning left towards the road's edge).
    EXPECT_GT(shot.Share(400, 520, 480, 600, Road), 0.6);
    EXPECT_GT(shot.Share(880, 430, 1040, 560, Road), 0.8);
    EXPECT_GT(shot.Share(500, 250, 780, 560, CarLike), 0.15);
    // The HUD: the lap counter top left, the clock at the top, the speed label top right.
    EXPECT_GT(shot.Share(20, 25, 120, 70, White), 0.02);
    EXPECT_GT(shot.Share(540, 25, 740, 70, White), 0.02);
    EXPECT_GT(shot.Share(1040, 120, 1260, 170, White), 0.02);
    // The sky over the horizon.
    const Rgb sky = shot.At(640, 20);
    EXPECT_GT(sky.b, sky.r);
    // The keys drove the car.
    EXPECT_GT(TopSpeed(), 50) << out_;
    // Preferences were saved on the way out.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.db"));
}

INSTANTIATE_TEST_SUITE_P(BothApis, WindowedGameContextTest,
                         testing::Values(ContextCase{"Gl33", "", false},
                                         ContextCase{"Es30", "--gles", true}),
                         [](const testing::TestParamInfo<ContextCase>& info) {
                             return std::string(info.param.name);
                         });

// The Test Track's grid, nobody at the wheel: the same frame every run (the frame clock is
// fixed), so the checks can look where a player would.
TEST_F(WindowedGameTest, TheCarStandsOnItsWheelsOnALinedRoadAmongConesAndTreesUnderASky) {
    const Shot shot = Race("--track Test", 3.0);
    ASSERT_EQ(shot.width, 1280);
    // Tyres beside the bumper at both rear wheels, none across the body between them. (The
    // tyres are a few pixels wide here; their smoothed edges blend into the road.)
    EXPECT_GT(shot.Share(484, 405, 496, 475, Tyre), 0.3);
    EXPECT_GT(shot.Share(778, 405, 796, 475, Tyre), 0.3);
    EXPECT_LT(shot.Share(530, 405, 750, 470, Tyre), 0.02);
    // The white edge line along each side of the road.
    EXPECT_GT(shot.Share(0, 440, 240, 520, White), 0.05);
    EXPECT_GT(shot.Share(1050, 300, 1280, 345, White), 0.04);
    // Roadside objects beyond the walls: cones and trees.
    EXPECT_GT(shot.Share(0, 180, 1280, 300, Cone), 100.0 / (1280 * 120));
    EXPECT_GT(shot.Share(0, 120, 1280, 300, Foliage), 2000.0 / (1280 * 180));
    // A sky that deepens from the haze over the horizon to blue overhead.
    // (Left of the middle, where "GO!" still stands.)
    const Rgb overhead = shot.At(400, 8);
    const Rgb horizon = shot.At(400, 150);
    EXPECT_GT(overhead.b - overhead.r, horizon.b - horizon.r + 0.03f);
    EXPECT_LT(overhead.Max(), horizon.Max());
}

// A scripted run advances one frame time per frame: two runs show the same frame after the
// same number of frames, however fast the machine drew them. A race counts from its
// countdown, the menus from the launch (each run on a fresh data folder, as a first launch).
struct SameFrameCase {
    const char* name;
    const char* flags;
    double afterSeconds;
};

class SameFrameTest : public WindowedGameTest, public testing::WithParamInterface<SameFrameCase> {};

TEST_P(SameFrameTest, AScriptedRunShowsTheSameFrameEveryTime) {
    auto frames = [](const std::string& out) {
        const size_t at = out.find("window: ");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 8);
    };
    const Shot first = Race(GetParam().flags, GetParam().afterSeconds);
    const std::string firstOut = out_;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        std::filesystem::remove_all(entry.path());
    }
    const Shot second = Race(GetParam().flags, GetParam().afterSeconds);
    ASSERT_GT(first.rgba.size(), 0u);
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    EXPECT_TRUE(first.rgba == second.rgba);
    EXPECT_GT(frames(firstOut), 0) << firstOut;
    EXPECT_EQ(frames(firstOut), frames(out_)) << out_;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SameFrameTest,
    testing::Values(SameFrameCase{"Race", "--track Test --press Up@0.5-2.5", 2.5},
                    SameFrameCase{"LoaderToTitle", "", 1.2}),
    [](const testing::TestParamInfo<SameFrameCase>& info) { return std::string(info.param.name); });

TEST_F(WindowedGameTest, EscapePausesTheRaceBehindTheExitOverlay) {
    // Before the channel's interstitial of a paused race, which comes a second later.
    const Shot running = Race("--track monza --press Up@0.5-8", 4.6);
    const Shot paused = Race("--track monza --press Up@0.5-8 --press Escape@4", 4.6);
    ASSERT_EQ(paused.width, 1280);
    ASSERT_EQ(running.width, 1280);
    // The race dimmed: the sky and the road lose more than a third of their light ...
    auto brightness = [](const Shot& s, int y0, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; y += 4) {
            for (int x = 0; x < 1280; x += 4) {
                sum += s.At(x, y).Max();
            }
        }
        return sum;
    };
    EXPECT_LT(brightness(paused, 80, 120), 0.65 * brightness(running, 80, 120));
    EXPECT_LT(brightness(paused, 600, 720), 0.65 * brightness(running, 600, 720));
    // ... so the only white in the middle is the overlay's "PAUSED" and its keys.
    EXPECT_GT(paused.Share(480, 250, 800, 330, White), 0.05);
    EXPECT_GT(paused.Share(380, 385, 900, 420, White), 0.03);
}

TEST_F(WindowedGameTest, TheGhostOfTheBestLapShowsSeeThroughAheadOfALateStart) {
    // A headless race keeps the best lap of the car on Monza.
    ASSERT_EQ(
        RunGame("--headless --track monza --seed 1 --data-dir '" + dir_.string() + "'").exitCode,
        0);
    // The player sets off half a second after "GO!"; the ghost went at "GO!".
    const std::string lateStart = "--track monza --press Up@3.2-12";
    const Shot ghost = Race(lateStart + " --ghost", 4.2);
    const Shot plain = Race(lateStart, 4.2);
    ASSERT_EQ(ghost.width, 1280);
    ASSERT_EQ(plain.width, 1280);
    // Just over the player's roof, where the road runs on: the road seen through the ghost.
    const double withGhost = ghost.Share(570, 212, 710, 272, GhostOverRoad);
    const double without = plain.Share(570, 212, 710, 272, GhostOverRoad);
    EXPECT_GT(withGhost, 0.15);
    EXPECT_GT(withGhost, without + 0.1) << "without the ghost " << without;
}

TEST_F(WindowedGameTest, AScreenshotCanBeScaledDownAndNoKeysLeaveTheCarOnTheGrid) {
    const Shot shot = Race("--track Test --screenshot-width 640", 3.0);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    // Nobody at the wheel: the car waits on the grid (settling on its springs at most).
    EXPECT_GE(TopSpeed(), 0) << out_;
    EXPECT_LT(TopSpeed(), 10) << out_;
}

// The results screen's gold: filled cups, the coin, the prize.
bool Gold(Rgb c) {
    return c.r > 0.75f && c.g > 0.45f && c.b < 0.45f && c.r > c.b + 0.35f;
}
bool PlayerRow(Rgb c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.7f && c.b < 0.2f;
}
// A row's background: the dark blue of the others' rows or the player's orange.
bool RowBackground(Rgb c) {
    const bool blue = c.b > c.r && c.b < 0.35f && c.Max() > 0.08f;
    return blue || PlayerRow(c);
}

TEST_F(WindowedGameTest, TheResultsScreenShowsTheCupsWonThePrizeAndARowPerCar) {
    // The tutorial race first, headless; then season 1's Survival stage (four cars, in the
    // second tier, so three cups) in the window, pictured after the results screen's opening.
    const std::string data = "--data-dir '" + dir_.string() + "' --seed 1";
    ASSERT_EQ(RunGame("--headless --tutorial " + data).exitCode, 0);
    const std::string db = (dir_ / "prefs.db").string();
    ASSERT_EQ(std::system(("sqlite3 '" + db +
                           "' \"UPDATE prefs SET value = 3 WHERE key = "
                           "'CupCount'; INSERT INTO prefs VALUES ('First', 'First')\"")
                              .c_str()),
              0);
    // ("First" keeps the channel's review prompt of a won race off the rows.)
    // The race draws one frame in sixty until its results show (the fixed clock runs the game
    // the same whatever is drawn), then every frame through the opening.
    const std::filesystem::path png = dir_ / "results.png";
    const std::filesystem::path script = dir_ / "results.script";
    std::ofstream(script) << "draw 60\nuntil results 300\ndraw 1\nwait 2.9\nshot " << png.string()
                          << "\n";
    const CommandResult r =
        RunGame("--season 1 --stage 4 --autopilot " + data + " --script '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Shot shot;
    ASSERT_TRUE(ReadShot(png, shot));
    ASSERT_EQ(shot.width, 1280);

    // As many gold cups as the race won, the stage's stored record.
    FILE* query = popen(("sqlite3 '" + db +
                         "' \"SELECT value FROM prefs WHERE key = "
                         "'Season1Stage4Cup'\"")
                            .c_str(),
                        "r");
    ASSERT_NE(query, nullptr);
    int record = -1;
    ASSERT_EQ(fscanf(query, "%d", &record), 1);
    pclose(query);
    ASSERT_GE(record, 1) << "the race won no cup to show";
    for (int cup = 0; cup < 3; ++cup) {
        const int x = 503 + 115 * cup;
        EXPECT_EQ(shot.Share(x - 20, 70, x + 20, 100, Gold) > 0.5, cup < record) << cup;
    }
    // The prize's coin and its amount beside it.
    EXPECT_GT(shot.Share(850, 90, 890, 120, Gold), 0.6);
    EXPECT_GT(shot.Share(905, 85, 1000, 125, Gold), 0.05);
    // Four rows one under the other, the player's one of them, each with its place number.
    int playerRows = 0;
    for (int row = 0; row < 4; ++row) {
        const int y = 270 + 75 * row + (row > 1 ? 1 : 0);
        EXPECT_GT(shot.Share(620, y - 20, 860, y + 20, RowBackground), 0.9) << row;
        EXPECT_GT(shot.Share(228, y - 15, 252, y + 15, White), 0.05) << row;
        playerRows += shot.Share(620, y - 20, 860, y + 20, PlayerRow) > 0.9 ? 1 : 0;
    }
    EXPECT_EQ(playerRows, 1);
}

TEST_F(WindowedGameTest, AnUnknownScriptedKeyIsABadValueRefusedBeforeTheWindowOpens) {
    const CommandResult r =
        RunGame("--data-dir '" + dir_.string() + "' --press Warp@1-2 --frames 5");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("'Warp'"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("window:"), std::string::npos) << r.out;
}

TEST_F(WindowedGameTest, AScreenshotTheRunNeverReachesIsAFailure) {
    const std::filesystem::path png = dir_ / "shot.png";
    const CommandResult r = RunGame("--data-dir '" + dir_.string() + "' --frames 5 --screenshot '" +
                                    png.string() + "' --screenshot-after 3");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("before the screenshot was due; nothing was written to " + png.string()),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(png));
}

// Closing the window (here: the terminate signal, which SDL turns into the same quit event)
// ends the game with exit code 0.
TEST_F(WindowedGameTest, ClosingTheWindowQuitsCleanly) {
    const std::string dataDir = dir_.string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(CS_GAME_EXECUTABLE, CS_GAME_EXECUTABLE, "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    // The preferences open once the window is up.
    for (int i = 0; i < 600 && !std::filesystem::exists(dir_ / "prefs.db"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(std::filesystem::exists(dir_ / "prefs.db"));
    kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 600 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ended != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the game did not quit";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
