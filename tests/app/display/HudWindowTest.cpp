// The race's HUD in the window, looked at as a player would: the countdown's digits, the
// speed gauge, the minimap, the opponents' name plates, the touch squares on a desktop and
// the Desert's arrow and gate. Every run is on the fixed frame clock, so each picture is the
// same frame on any machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/display/WindowRun.h"

namespace {

using namespace window_test;

class HudWindowTest : public WindowRunTest {};

// Where the HUD puts things in a 1280 x 720 window (72 pixels to a HUD unit, the centre at
// 640, 360).
constexpr int kCountdownX = 640;
constexpr int kCountdownY = 259;

bool GaugeOrange(Rgb c) {
    return c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.25f;
}
bool DotYellow(Rgb c) {
    return c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.3f;
}
bool ArrowYellow(Rgb c) {
    return c.r > 0.9f && c.g > 0.72f && c.b < 0.3f;
}
bool RingOrange(Rgb c) {
    return c.r > 0.55f && c.g > 0.2f && c.g < 0.6f && c.b < 0.25f && c.r > c.g + 0.25f;
}
bool Dim(Rgb c) {
    return c.Max() < 0.45f;
}

// Each of "3", "2", "1" and "GO!" stands large and white in the middle over a dark disc,
// through the intro flight and the start.
TEST_F(HudWindowTest, TheCountdownDigitsStandLargeInTheMiddleOverADarkDisc) {
    struct Moment {
        double seconds;  // after the countdown starts; the race's clock runs 1.5 times as fast
        const char* digit;
    };
    const Moment moments[] = {{1.0, "3"}, {1.67, "2"}, {2.33, "1"}, {3.0, "GO!"}};
    std::vector<std::vector<bool>> masks;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.digit);
        const Shot shot = Race("--track Monza", m.seconds);
        ASSERT_EQ(shot.width, 1280);
        const int x0 = kCountdownX - 90;
        const int x1 = kCountdownX + 90;
        const int y0 = kCountdownY - 70;
        const int y1 = kCountdownY + 70;
        EXPECT_GT(shot.Share(x0, y0, x1, y1, White), 0.08);
        // The disc darkens what lies round the digit.
        EXPECT_GT(shot.Share(kCountdownX - 105, kCountdownY - 20, kCountdownX - 95,
                             kCountdownY + 20, Dim),
                  0.8);
        std::vector<bool> mask;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                mask.push_back(White(shot.At(x, y)));
            }
        }
        masks.push_back(std::move(mask));
    }
    // Four different pictures: the digit changes every second.
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                differ += masks[a][i] != masks[b][i] ? 1 : 0;
            }
            EXPECT_GT(differ, 500) << moments[a].digit << " and " << moments[b].digit;
        }
    }
}

// The gauge under the speed: empty on the grid, well filled once the car is going.
TEST_F(HudWindowTest, TheSpeedGaugeIsEmptyOnTheGridAndFillsWithSpeed) {
    const Shot standing = Race("--track Test", 3.0);
    const Shot going = Race("--track Test --press Up@2.7-6", 6.0);
    ASSERT_EQ(standing.width, 1280);
    ASSERT_EQ(going.width, 1280);
    EXPECT_LT(standing.Share(1065, 145, 1252, 156, GaugeOrange), 0.05);
    EXPECT_GT(going.Share(1065, 145, 1252, 156, GaugeOrange), 0.3);
}

// The course in the corner, light on the dark, with the player's yellow dot on it.
TEST_F(HudWindowTest, TheMinimapShowsTheCourseAndThePlayersDot) {
    const Shot shot = Race("--track Canyon", 3.0);
    ASSERT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Share(28, 137, 186, 295, White), 0.04);
    EXPECT_GT(shot.Share(28, 137, 186, 295, DotYellow), 10.0 / (158 * 158));
}

// Opponents ahead carry their names: white letters, each inside its dark plate.
TEST_F(HudWindowTest, AnOpponentsNameIsWrittenInsideItsPlate) {
    // The player sets off late, so the three opponents are ahead.
    const Shot shot = Race("--track Monza --press Up@4.5-12", 5.5);
    ASSERT_EQ(shot.width, 1280);
    int letters = 0;
    int inside = 0;
    for (int y = 140; y < 205; ++y) {
        for (int x = 400; x < 880; ++x) {
            if (!White(shot.At(x, y))) {
                continue;
            }
            ++letters;
            // Plate on both sides of the letter along its row, within a name's length.
            bool left = false;
            bool right = false;
            for (int d = 1; d < 60 && !(left && right); ++d) {
                left = left || Dim(shot.At(x - d, y));
                right = right || Dim(shot.At(x + d, y));
            }
            inside += left && right ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 40);
    EXPECT_GT(inside, 0.9 * letters);
}

// On a desktop driven by keys the touch squares stay out of the picture.
TEST_F(HudWindowTest, ADesktopDrivenByKeysShowsNoTouchSquares) {
    const Shot shot = Race("--track Test", 3.0);
    ASSERT_EQ(shot.width, 1280);
    // The road shows where the pedals' squares would be.
    EXPECT_GT(shot.Share(1135, 580, 1240, 685, Road), 0.85);
    EXPECT_GT(shot.Share(975, 580, 1080, 685, Road), 0.85);
}

// The Desert's arrow rides low enough to be seen whole, in its bright yellow, and the next
// gate's ring shows from the car.
TEST_F(HudWindowTest, TheDesertArrowIsWholeUnderTheClockAndTheNextGateShows) {
    const Shot shot = Race("--track Desert --autopilot", 9.0);
    ASSERT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Share(400, 80, 880, 330, ArrowYellow), 2000.0 / (480 * 250));
    EXPECT_EQ(shot.Share(0, 0, 1280, 75, ArrowYellow), 0.0);
    EXPECT_GT(shot.Share(0, 100, 1280, 320, RingOrange), 300.0 / (1280 * 220));
}

// The finish banner's red stripe, as it shows under the race's shade.
bool BannerRed(Rgb c) {
    return c.r > 0.15f && c.g < 0.4f * c.r && c.b < 0.4f * c.r;
}

struct ResultsCase {
    const char* name;
    const char* race;
};

class ResultsPanelTest : public HudWindowTest, public testing::WithParamInterface<ResultsCase> {};

// The results sit on their own dark panel: neither the banner's stripe behind the rows nor a
// race display (the Endurance distance top left, the lap and its caption) shows on it.
TEST_P(ResultsPanelTest, TheResultsSitOnACleanPanelWithoutTheBannerOrTheRaceDisplays) {
    const std::filesystem::path png = dir_ / "results.png";
    const std::filesystem::path script = dir_ / "results.script";
    std::ofstream(script) << "draw 60\nuntil results 300\ndraw 1\nwait 2.9\nshot " << png.string()
                          << "\n";
    // The channel's review prompt of a won race would cover the rows: the player's parameter
    // file switches it off, and the house ads with it.
    const std::filesystem::path config = dir_ / "config";
    std::filesystem::create_directories(config / "circuit-seasons");
    std::ofstream(config / "circuit-seasons" / "project-plugin-params.json")
        << R"({"parameters": {"ads_enabled": "false", "apprater_link": ""}})";
    const CommandResult r =
        RunGame(std::string(GetParam().race) + " --autopilot --seed 1 --data-dir '" +
                    (dir_ / "data").string() + "' --script '" + script.string() + "'",
                GameOutput::Both, "XDG_CONFIG_HOME='" + config.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Shot shot;
    ASSERT_TRUE(ReadShot(png, shot));
    ASSERT_EQ(shot.width, 1280);
    // The player's row is there, over the band where the stripe lies.
    EXPECT_GT(shot.Share(620, 250, 860, 290, [](Rgb c) { return c.r > 0.8f && c.b < 0.2f; }), 0.9);
    EXPECT_EQ(shot.Share(0, 290, 1280, 430, BannerRed), 0.0);
    // Left of the top bar, where the lap or the distance stood: the panel's plain dark.
    EXPECT_EQ(shot.Share(0, 0, 165, 120, White), 0.0);
    EXPECT_GT(shot.Share(0, 0, 165, 720, Dim), 0.99);
}

INSTANTIATE_TEST_SUITE_P(Races, ResultsPanelTest,
                         testing::Values(ResultsCase{"Endurance", "--track monza --mode Endurance"},
                                         ResultsCase{"PlainRace", "--track test --opponents 0"}),
                         [](const testing::TestParamInfo<ResultsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
