// The whole game as a new player plays it, in the real window on a fresh data folder: the
// loader, the title, the steering chooser, the tutorial race with its cards, the career's
// screens, a race behind the curtain with its prize conditions and back to its stage, and the
// title again. The game plays itself from a script (tests/app/display/scripts/loop.script) on
// its fixed frame clock; every screen's picture is checked where the player would look, and
// the store afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/display/TestDisplay.h"
#include "app/display/WindowRun.h"
#include "engine/platform/PlayerPrefs.h"
#include "hud/PrizeCondition.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace window_test;

bool Orange(Rgb c) {
    return c.r > 0.85f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f;
}
bool TextWhite(Rgb c) {
    return c.Min() > 0.82f;
}
// The panels and cards of the menus: a dark blue-grey.
bool Panel(Rgb c) {
    return c.b > c.r && c.b > 0.15f && c.b < 0.55f && c.Max() - c.Min() < 0.25f;
}
// The courses drawn on the stage cards: the green field around the road.
bool Field(Rgb c) {
    return c.g > c.r + 0.05f && c.g > c.b + 0.03f && c.g > 0.15f && c.g < 0.5f;
}
bool Asphalt(Rgb c) {
    return c.Max() - c.Min() < 0.08f && c.Max() > 0.12f && c.Max() < 0.45f;
}
bool Dark(Rgb c) {
    return c.Max() < 0.2f;
}
// The results screen: the player's row, the cups and coins, the continue button.
bool OwnRow(Rgb c) {
    return c.r > 0.75f && c.g > 0.4f && c.g < 0.6f && c.b < 0.2f;
}
bool CupGold(Rgb c) {
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.35f;
}
// The prizes' pale gold figures, softened at their edges.
bool PrizeText(Rgb c) {
    return c.r > 0.35f && c.g > 0.3f && c.b < c.g - 0.12f;
}
bool Green(Rgb c) {
    return c.g > c.r + 0.3f && c.g > c.b + 0.2f;
}

class MenuLoopTest : public testing::Test {
protected:
    void SetUp() override {
        if (!test_display::Usable()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // The screenshot, scaled to 640 x 360 by the game.
    Shot Read(const std::string& name) {
        Shot shot;
        EXPECT_TRUE(ReadShot(folder / (name + ".png"), shot)) << name << " was not written";
        EXPECT_EQ(shot.width, 640) << name;
        return shot;
    }

    TempFolder folder;
};

TEST_F(MenuLoopTest, ANewPlayerPlaysTheTutorialAStageAndComesBackToTheTitle) {
    std::ifstream in(CS_LOOP_SCRIPT);
    ASSERT_TRUE(in) << CS_LOOP_SCRIPT;
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (size_t at; (at = script.find("$SHOTS")) != std::string::npos;) {
        script.replace(at, 6, folder.Path().string());
    }
    const std::filesystem::path scriptFile = folder / "loop.script";
    std::ofstream(scriptFile) << script;
    const std::filesystem::path data = folder / "data";
    // The loop plays the game itself; the house ads and the channel's review prompt after a won
    // race, which would cover its screens, are switched off through the player's parameter
    // file (no ads, no review page).
    const std::filesystem::path config = folder / "config";
    std::filesystem::create_directories(config / "circuit-seasons");
    std::ofstream(config / "circuit-seasons" / "project-plugin-params.json")
        << R"({"parameters": {"ads_enabled": "false", "apprater_link": ""}})";
    const CommandResult run =
        RunGame("--seed 7 --autopilot --data-dir '" + data.string() + "' --script '" +
                    scriptFile.string() + "'",
                GameOutput::Both, "XDG_CONFIG_HOME='" + config.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    // The loader: its bar partly filled, the tutorial notice beside it, the privacy notice
    // over the game's name with its blue link and orange accept button.
    const Shot loader = Read("loader");
    EXPECT_GT(loader.Share(115, 291, 225, 297, Orange), 0.6);
    EXPECT_GT(loader.Share(430, 60, 620, 300, Panel), 0.5);
    EXPECT_GT(loader.Share(40, 200, 400, 240, Panel), 0.5);
    EXPECT_GT(loader.Share(180, 200, 260, 220, [](Rgb c) { return c.b > 0.8f && c.r < 0.55f; }),
              0.03);
    EXPECT_GT(loader.Share(175, 252, 265, 272, Orange), 0.5);
    // The title: the game's name and the play button.
    for (const char* name : {"title", "title_end"}) {
        SCOPED_TRACE(name);
        const Shot title = Read(name);
        EXPECT_GT(title.Share(250, 285, 390, 310, Orange), 0.5);
        EXPECT_GT(title.Share(160, 55, 480, 90, Orange), 0.08);
    }
    // The steering chooser over the dimmed title, its two choices orange.
    const Shot controls = Read("controls");
    EXPECT_GT(controls.Share(190, 140, 450, 180, Panel), 0.4);
    EXPECT_GT(controls.Share(185, 208, 280, 232, Orange), 0.5);
    EXPECT_GT(controls.Share(355, 208, 450, 232, Orange), 0.5);
    // A help card of the tutorial race over the dimmed race.
    const Shot card = Read("tutorial_card");
    EXPECT_GT(card.Share(150, 130, 490, 250, Dark) + card.Share(150, 130, 490, 250, TextWhite),
              0.5);
    // Results: the player's row, the prize's coin and the continue button; the tutorial wins
    // no cup, the stage race (the player alone, far enough) all three.
    for (const char* name : {"tutorial_results", "race_results"}) {
        SCOPED_TRACE(name);
        const Shot results = Read(name);
        EXPECT_GT(results.Share(110, 124, 530, 146, OwnRow), 0.6);
        EXPECT_GT(results.Share(425, 45, 445, 60, CupGold), 0.6);
        EXPECT_GT(results.Share(420, 300, 540, 322, Green), 0.8);
    }
    EXPECT_LT(Read("tutorial_results").Share(235, 35, 265, 65, CupGold), 0.05);
    EXPECT_GT(Read("race_results").Share(235, 35, 265, 65, CupGold), 0.3);
    // The season screen: season 1 open and blue, season 2 (after the swipe) locked and grey.
    const Shot season = Read("season");
    EXPECT_GT(
        season.Share(230, 130, 410, 230, [](Rgb c) { return c.b > 0.45f && c.b > c.r + 0.2f; }),
        0.4);
    const Shot swiped = Read("season_swipe");
    EXPECT_GT(swiped.Share(230, 130, 410, 230, [](Rgb c) { return c.Max() - c.Min() < 0.06f; }),
              0.6);
    // The stage screen, on the way in and back from the race: three courses on their fields.
    for (const char* name : {"stage", "stage_return"}) {
        SCOPED_TRACE(name);
        const Shot stage = Read(name);
        for (int x : {145, 320, 495}) {
            EXPECT_GT(stage.Share(x - 60, 115, x + 60, 190, Field), 0.3) << x;
        }
    }
    // The car screen: the car's picture and its orange stat bars.
    const Shot car = Read("car");
    EXPECT_GT(car.Share(270, 130, 370, 190, [](Rgb c) { return !Panel(c); }), 0.2);
    EXPECT_GT(car.Share(280, 243, 330, 247, Orange), 0.5);
    // No network in a scripted run: the warning, its choices orange and grey.
    const Shot nonet = Read("nonet");
    EXPECT_GT(nonet.Share(225, 212, 295, 228, Orange), 0.5);
    // The curtain: the stage's name on its panel, then the prompt to tap.
    const Shot curtain = Read("curtain");
    EXPECT_GT(curtain.Share(450, 160, 620, 185, TextWhite), 0.03);
    // Beside it the prize conditions: a coin and a prize on each of the four rows.
    for (int y : {142, 167, 192, 217}) {
        EXPECT_GT(curtain.Share(284, y - 3, 292, y + 3, CupGold), 0.6) << y;
        EXPECT_GT(curtain.Share(298, y - 5, 325, y + 5, PrizeText), 0.05) << y;
    }
    const Shot tap = Read("curtain_tap");
    EXPECT_GT(tap.Share(270, 315, 370, 340, TextWhite), 0.03);
    // The race: asphalt under the car.
    const Shot race = Read("race");
    EXPECT_GT(race.Share(120, 215, 200, 280, Asphalt) + race.Share(440, 215, 520, 280, Asphalt),
              0.5);

    // The career as the game reports it: the tutorial used up, the raced stage's cups stored
    // and counted, the money the two results screens showed (100, then the stage's prize for
    // those cups).
    const CommandResult profile = RunGame("--profile --data-dir '" + data.string() + "'");
    ASSERT_EQ(profile.exitCode, 0) << profile.out;
    const nlohmann::json career = nlohmann::json::parse(profile.out, nullptr, false);
    ASSERT_FALSE(career.is_discarded()) << profile.out;
    EXPECT_EQ(career["trainingRaces"], 0);
    const int cups = career["stageCups"][0][1];
    EXPECT_GE(cups, 1);
    EXPECT_EQ(career["cups"], cups);
    const std::string prize = hud::PrizeCondition::PrizeTexts(1, 1)[static_cast<size_t>(3 - cups)];
    EXPECT_EQ(career["gold"], 100 + std::stoi(prize.substr(1)));
    EXPECT_EQ(career["name"], "You");

    // The store: the launch counted once (the tutorial pins it at 1), the privacy notice
    // accepted, the steering chosen, the first season shown open.
    engine::PlayerPrefs::Open(data / engine::PlayerPrefs::kDefaultFileName);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCnt", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("pelvarno", 0), 1);
    const std::string player = engine::PlayerPrefs::GetString("Player", "");
    EXPECT_NE(player.find(";You;0;"), std::string::npos) << player;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SteeringMethod", 1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("S01_Lock", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("S01_New", 0), 1);
    engine::PlayerPrefs::Close();
}

}  // namespace
