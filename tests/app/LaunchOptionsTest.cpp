#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LaunchOptionsTest, DefaultsWithoutArguments) {
    ParseResult r = ParseCommandLine({});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->FrameLimit(), 600);
    EXPECT_EQ(r.options->seed, 1u);
    EXPECT_TRUE(r.options->dataDir.empty());
    EXPECT_FALSE(r.options->track);
}

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    ParseResult r = ParseCommandLine(
        {"--headless", "--frames", "30", "--seed=42", "--data-dir=/tmp/x y", "--fullscreen"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->fullscreen);
    EXPECT_EQ(r.options->FrameLimit(), 30);
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x y");
}

TEST(LaunchOptionsTest, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "'0'"},
        {{"--frames", "-5"}, "'-5'"},
        {{"--frames", "12abc"}, "'12abc'"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", ""}, "--seed"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "takes no value"},
        {{"--headless", "--track", "Imola"}, "'Imola'"},
        {{"--headless", "--track"}, "needs a value"},
        {{"--headless", "--track", "Test", "--mode", "Drift"}, "'Drift'"},
        {{"--headless", "--track", "Test", "--cars", "0"}, "'0'"},
        {{"--headless", "--track", "Test", "--cars", "5"}, "'5'"},
        {{"--headless", "--track", "Test", "--stage", "-1"}, "'-1'"},
        {{"--headless", "--track", "Test", "--json=1"}, "takes no value"},
        {{"--headless", "--reversed"}, "need --track"},
        {{"--headless", "--json"}, "need --track"},
        {{"--track", "Test", "--json"}, "needs --headless"},
        {{"--headless", "--screenshot", "a.png"}, "need the window"},
        {{"--press", "Up"}, "'Up'"},
        {{"--press", "@1-2"}, "'@1-2'"},
        {{"--press", "Up@3-2"}, "'Up@3-2'"},
        {{"--press", "Up@x"}, "'Up@x'"},
        {{"--screenshot-after", "-1"}, "'-1'"},
        {{"--screenshot-width", "8"}, "'8'"},
        {{"--headless", "--track", "Country", "--mode", "Duel", "--stage", "1"}, "one of them"},
        {{"--headless", "--track", "Desert", "--reversed"}, "no reversed"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "error '" << r.error << "' should mention " << c.mentions;
    }
}

TEST(LaunchOptionsTest, ReadsARaceInAnyCaseOfItsNames) {
    struct Case {
        std::vector<std::string> args;
        race::TrackInfo::Track track;
        std::optional<race::GameMode> mode;
        std::optional<int> stage;
    };
    using race::GameMode;
    using Track = race::TrackInfo::Track;
    const Case cases[] = {
        {{"--track", "Test"}, Track::Test, std::nullopt, std::nullopt},
        {{"--track=monza"}, Track::Monza, std::nullopt, std::nullopt},
        {{"--track", "COUNTRY", "--mode", "duel"}, Track::Country, GameMode::Duel, std::nullopt},
        {{"--track", "Canyon", "--mode=BestTime"}, Track::Canyon, GameMode::BestTime, std::nullopt},
        {{"--track", "Monza", "--mode", "KingOfTheHill"},
         Track::Monza,
         GameMode::KingOfTheHill,
         std::nullopt},
        {{"--track", "Desert", "--stage", "2"}, Track::Desert, std::nullopt, 2},
        {{"--track", "Country", "--stage=0"}, Track::Country, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ParseResult r = ParseCommandLine(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->track, c.track) << c.args[1];
        EXPECT_EQ(r.options->mode, c.mode) << c.args[1];
        EXPECT_EQ(r.options->stage, c.stage) << c.args[1];
        // A race runs until it is over, not for the empty run's 600 frames.
        EXPECT_EQ(r.options->FrameLimit(), LaunchOptions::kDefaultRaceFrames);
    }

    ParseResult full = ParseCommandLine({"--headless", "--track", "Country", "--reversed", "--cars",
                                         "2", "--frames", "900", "--json"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_TRUE(full.options->reversed);
    EXPECT_EQ(full.options->cars, 2);
    EXPECT_EQ(full.options->FrameLimit(), 900);
    EXPECT_TRUE(full.options->json);
}

TEST(LaunchOptionsTest, ReadsTheScriptOfAWindowRun) {
    ParseResult r = ParseCommandLine({"--track", "Canyon", "--press", "Up@0.5-6", "--press=Space@2",
                                      "--screenshot", "shot.png", "--screenshot-after", "4.5",
                                      "--screenshot-width=640", "--autopilot"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->track, race::TrackInfo::Track::Canyon);
    ASSERT_EQ(r.options->presses.size(), 2u);
    EXPECT_EQ(r.options->presses[0].key, "Up");
    EXPECT_DOUBLE_EQ(r.options->presses[0].from, 0.5);
    EXPECT_DOUBLE_EQ(r.options->presses[0].to, 6.0);
    // A key with one time is a short tap.
    EXPECT_EQ(r.options->presses[1].key, "Space");
    EXPECT_GT(r.options->presses[1].to, r.options->presses[1].from);
    EXPECT_EQ(r.options->screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(r.options->screenshotAfter, 4.5);
    EXPECT_EQ(r.options->screenshotWidth, 640);
    EXPECT_TRUE(r.options->autopilot);
}

TEST(LaunchOptionsTest, EveryModeNameReadsBackAsItself) {
    for (int i = 0; i <= static_cast<int>(race::GameMode::LapRace3x); ++i) {
        const auto mode = static_cast<race::GameMode>(i);
        EXPECT_EQ(ParseGameModeName(GameModeName(mode)), mode) << GameModeName(mode);
    }
}

}  // namespace
}  // namespace app
