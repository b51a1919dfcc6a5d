/*
 * Pins down how ParseCommandLine turns a list of arguments into a ParseResult, which yields either
 * filled-in options or an error text. Tests of valid input assert that the options exist, print
 * the error if they do not, and then read the fields. One table of bad input checks the other way
 * round: no options, and a message that contains a given fragment. The last test leaves the
 * parser's command line aside and sends the mode and car names through their own two-way
 * conversions. The tests share no state, so they can run in any order.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LaunchOptionsTest, DefaultsWithoutArguments) {
    ParseResult r = ParseCommandLine({});
    // An ASSERT, not an EXPECT: the lines below dereference the options, so the test has to stop
    // here when there are none.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->headless);
    EXPECT_FALSE(r.options->gles);
    // The limit is 600 although no --frames was given; the frames field itself stays unset in that
    // case, as the race defaults test shows.
    EXPECT_EQ(r.options->FrameLimit(), 600);
    // No seed given: one from the clock, which the run prints.
    EXPECT_TRUE(r.options->seedFromClock);
    // Empty means the option was absent. It cannot come from the command line, because the table
    // of bad input refuses "--data-dir=".
    EXPECT_TRUE(r.options->dataDir.empty());
    EXPECT_FALSE(r.options->track);
}

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value". Each vector element is one whole argument, so the
    // space inside "/tmp/x y" must survive; nothing may split the value again.
    ParseResult r = ParseCommandLine({"--headless", "--frames", "30", "--seed=42",
                                      "--data-dir=/tmp/x y", "--fullscreen", "--gles"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->fullscreen);
    EXPECT_TRUE(r.options->gles);
    // A given --frames replaces the default, so the limit is 30 here and not 600.
    EXPECT_EQ(r.options->FrameLimit(), 30);
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_FALSE(r.options->seedFromClock);
    EXPECT_EQ(r.options->dataDir, "/tmp/x y");
    // No race option: the empty-scene run.
    EXPECT_FALSE(r.options->track);
    EXPECT_FALSE(r.options->language);
}

TEST(LaunchOptionsTest, TheLanguageIsChineseOrEnglishInAnyCase) {
    // All pairs have the same type, a C string and a language, which the loop needs to deduce its
    // initializer list. "ZH" and "En" cover upper and mixed case.
    for (const auto& [code, language] : {std::pair{"en", career::GameLanguage::English},
                                         std::pair{"ZH", career::GameLanguage::Chinese},
                                         std::pair{"En", career::GameLanguage::English}}) {
        const ParseResult r = ParseCommandLine({"--language", code});
        ASSERT_TRUE(r.options) << r.error;
        // The language is unset when the option is missing, and an unset value equals no language,
        // so this also proves that one was stored.
        EXPECT_EQ(r.options->language, language) << code;
    }
}

TEST(LaunchOptionsTest, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        // The arguments come without a program name: the row with only "headless" is refused for
        // its first element, so the parser does not skip that one.
        std::vector<std::string> args;
        // Only a fragment of the message, usually the refused value in its quotes, so the wording
        // around it can change without touching the table.
        std::string mentions;
    };
    // Many rows sit just outside a range whose edge another test accepts: 4 opponents fail where 3
    // is the default, skin 4 fails where 3 is read, stage 10 where 9 is read, car slot 3 where 2
    // is read. Most race rows carry --headless so that their own fault is the one reported; the
    // rows expecting "needs --headless" leave it out on purpose. LapRace3x without a track is
    // refused because the track then defaults to Monza, while that mode belongs to Country.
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
        {{"--language", "fr"}, "'fr'"},
        {{"--language"}, "needs a value"},
        {{"--headless", "--track", "Imola"}, "'Imola'"},
        {{"--headless", "--track"}, "needs a value"},
        {{"--headless", "--track", "Test", "--mode", "Drift"}, "'Drift'"},
        {{"--headless", "--opponents", "4"}, "'4'"},
        {{"--headless", "--opponents", "-1"}, "'-1'"},
        {{"--headless", "--opponents"}, "needs a value"},
        {{"--headless", "--cars", "2"}, "'--cars'"},
        {{"--headless", "--car", "Beetle"}, "'Beetle'"},
        {{"--headless", "--skin", "4"}, "'4'"},
        {{"--headless", "--skin", "x"}, "'x'"},
        {{"--headless", "--max-time", "0"}, "'0'"},
        {{"--headless", "--max-time", "-5"}, "'-5'"},
        {{"--headless", "--max-time", "soon"}, "'soon'"},
        {{"--headless", "--param", "-1"}, "'-1'"},
        {{"--headless", "--track", "Test", "--stage", "-1"}, "'-1'"},
        {{"--headless", "--track", "Test", "--json=1"}, "takes no value"},
        {{"--headless", "--training=yes"}, "takes no value"},
        {{"--track", "Test", "--json"}, "needs --headless"},
        {{"--track", "Test", "--record"}, "needs --headless"},
        {{"--headless", "--ghost=1"}, "takes no value"},
        {{"--headless", "--screenshot", "a.png"}, "need the window"},
        {{"--press", "Up"}, "'Up'"},
        {{"--press", "@1-2"}, "'@1-2'"},
        {{"--press", "Up@3-2"}, "'Up@3-2'"},
        {{"--press", "Up@x"}, "'Up@x'"},
        {{"--press", "Foo@1-2"}, "no key named 'Foo'"},
        {{"--screenshot-after", "-1"}, "'-1'"},
        {{"--screenshot-width", "8"}, "'8'"},
        {{"--window-size", "1280"}, "'1280'"},
        {{"--window-size", "1280x"}, "'1280x'"},
        {{"--window-size", "100x720"}, "'100x720'"},
        {{"--window-size", "-1280x720"}, "'-1280x720'"},
        {{"--headless", "--track", "Country", "--mode", "Duel", "--param", "1"}, "one of them"},
        {{"--headless", "--track", "desert", "--reversed"}, "no reversed"},
        // A mode is raced only on the track that carries its markers.
        {{"--headless", "--track", "monza", "--mode", "Duel"}, "Duel is raced on Country"},
        {{"--headless", "--mode", "LapRace3x"}, "LapRace3x is raced on Country"},
        {{"--headless", "--track", "test", "--mode", "KingOfTheHill"}, "raced on Monza"},
        {{"--headless", "--track", "desert", "--mode", "BestTime"}, "raced on Canyon"},
        // The career's races and commands.
        {{"--headless", "--season", "0", "--stage", "1"}, "'0'"},
        {{"--headless", "--season", "6", "--stage", "1"}, "'6'"},
        {{"--headless", "--season", "1", "--stage", "10"}, "'10'"},
        {{"--headless", "--season", "1", "--stage", "1", "--car-slot", "3"}, "'3'"},
        {{"--headless", "--season", "1"}, "go together"},
        {{"--headless", "--stage", "3"}, "go together"},
        {{"--headless", "--car-slot", "1"}, "needs --season"},
        {{"--headless", "--season", "1", "--stage", "0", "--track", "monza"}, "--track"},
        {{"--headless", "--season", "1", "--stage", "0", "--param", "2"}, "--param"},
        {{"--headless", "--season", "1", "--stage", "0", "--training"}, "--training"},
        {{"--headless", "--tutorial", "--car", "Vice"}, "--car"},
        {{"--headless", "--tutorial", "--season", "1", "--stage", "0"}, "give one of them"},
        {{"--buy", "season:0"}, "'season:0'"},
        {{"--buy", "car:1:3"}, "'car:1:3'"},
        {{"--buy", "car:1"}, "'car:1'"},
        {{"--buy", "tier:1:2"}, "'tier:1:2'"},
        {{"--set-name="}, "needs a name"},
        {{"--profile", "--set-name", "Ada"}, "one of"},
        {{"--profile", "--track", "monza"}, "run no race"},
        {{"--buy", "season:2", "--tutorial"}, "run no race"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        // An EXPECT, so one wrongly accepted row does not hide the rows after it. Many rows start
        // with --headless, so the label alone may not identify the row; the message of the next
        // check does.
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "error '" << r.error << "' should mention " << c.mentions;
    }
}

TEST(LaunchOptionsTest, ReadsARaceInAnyCaseOfItsNames) {
    struct Case {
        std::vector<std::string> args;
        // Not optional, unlike the two fields below: each row ends up with a track, either the
        // named one or the default Monza.
        setup::TrackInfo::Track track;
        // Unset means that no --mode was given, which differs from an explicit "none", read as
        // GameMode::None.
        std::optional<setup::GameMode> mode;
        std::optional<int> param;
    };
    using setup::GameMode;
    using Track = setup::TrackInfo::Track;
    const Case cases[] = {
        {{"--track", "Test"}, Track::Test, std::nullopt, std::nullopt},
        {{"--track=monza"}, Track::Monza, std::nullopt, std::nullopt},
        {{"--track", "canyon"}, Track::Canyon, std::nullopt, std::nullopt},
        {{"--track", "COUNTRY", "--mode", "duel"}, Track::Country, GameMode::Duel, std::nullopt},
        {{"--track", "Canyon", "--mode=BestTime"}, Track::Canyon, GameMode::BestTime, std::nullopt},
        // A plain race is a plain race anywhere.
        {{"--track", "desert", "--mode", "none"}, Track::Desert, GameMode::None, std::nullopt},
        {{"--track", "desert", "--param", "2"}, Track::Desert, std::nullopt, 2},
        // Any race option races, on Monza unless told otherwise.
        {{"--json"}, Track::Monza, std::nullopt, std::nullopt},
        {{"--param", "3"}, Track::Monza, std::nullopt, 3},
        {{"--training"}, Track::Monza, std::nullopt, std::nullopt},
        {{"--max-time", "5"}, Track::Monza, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Put in front of each row because some of them, such as the one with --json alone, are
        // refused without it. The rows keep their own first option as the failure label.
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ParseResult r = ParseCommandLine(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->track, c.track) << c.args[0];
        EXPECT_EQ(r.options->mode, c.mode) << c.args[0];
        EXPECT_EQ(r.options->param, c.param) << c.args[0];
    }
}

TEST(LaunchOptionsTest, DefaultsAndValuesOfTheRaceOptions) {
    ParseResult plain = ParseCommandLine({"--headless", "--track", "test"});
    ASSERT_TRUE(plain.options) << plain.error;
    // The default is also the largest number accepted, since the table of bad input refuses 4.
    EXPECT_EQ(plain.options->opponents, 3);
    EXPECT_EQ(plain.options->car, setup::CarModel::Porsche911GT3);
    EXPECT_EQ(plain.options->skin, 0);
    EXPECT_FALSE(plain.options->training);
    EXPECT_FALSE(plain.options->reversed);
    EXPECT_DOUBLE_EQ(plain.options->maxTime, 900.0);
    // Stays empty when not given, so a caller can tell "no --frames" from an explicit number,
    // which FrameLimit() alone does not show.
    EXPECT_FALSE(plain.options->frames);
    EXPECT_FALSE(plain.options->ghost);
    EXPECT_FALSE(plain.options->record);

    // Sets the race options away from their defaults in one call. Zero opponents and seed 0 are
    // real values and must not be taken for missing ones; the car name is in lower case to show
    // that case is ignored there too.
    ParseResult full =
        ParseCommandLine({"--headless",  "--track",    "Country",    "--reversed",
                          "--opponents", "0",          "--car",      "astonmartinv12vantagegt3",
                          "--skin=3",    "--training", "--max-time", "12.5",
                          "--frames",    "900",        "--seed",     "0",
                          "--data-dir",  "d",          "--json",     "--ghost",
                          "--record"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_TRUE(full.options->reversed);
    EXPECT_EQ(full.options->opponents, 0);
    EXPECT_EQ(full.options->car, setup::CarModel::AstonMartinV12VantageGT3);
    EXPECT_EQ(full.options->skin, 3);
    EXPECT_TRUE(full.options->training);
    EXPECT_DOUBLE_EQ(full.options->maxTime, 12.5);
    EXPECT_EQ(full.options->frames, 900);
    EXPECT_EQ(full.options->seed, 0u);
    EXPECT_TRUE(full.options->json);
    EXPECT_TRUE(full.options->ghost);
    EXPECT_TRUE(full.options->record);
    // The ghost alone is a race option, on the default track.
    EXPECT_EQ(ParseCommandLine({"--headless", "--ghost"}).options->track,
              setup::TrackInfo::Track::Monza);
}

TEST(LaunchOptionsTest, ReadsTheCareersRacesAndCommands) {
    // Stage 9 and car slot 2 are the highest values accepted; stages and slots count from 0,
    // seasons from 1.
    ParseResult stage =
        ParseCommandLine({"--headless", "--season", "3", "--stage=9", "--car-slot", "2", "--json"});
    ASSERT_TRUE(stage.options) << stage.error;
    EXPECT_TRUE(stage.options->CareerRace());
    EXPECT_EQ(stage.options->season, 3);
    EXPECT_EQ(stage.options->stage, 9);
    EXPECT_EQ(stage.options->carSlot, 2);
    // The stage gives the track; three laps of Country take longer than a free race's limit.
    EXPECT_FALSE(stage.options->track);
    // Without --max-time a career race takes its own limit instead of the 900 seconds of a free
    // race. The tutorial below shows that an explicit value, 60, still wins.
    EXPECT_DOUBLE_EQ(stage.options->maxTime, LaunchOptions::kDefaultCareerMaxTime);

    ParseResult tutorial = ParseCommandLine({"--headless", "--tutorial", "--max-time", "60"});
    ASSERT_TRUE(tutorial.options) << tutorial.error;
    // The tutorial counts as a career race although it names no season or stage; giving both is
    // refused.
    EXPECT_TRUE(tutorial.options->CareerRace());
    EXPECT_DOUBLE_EQ(tutorial.options->maxTime, 60.0);

    using Item = LaunchOptions::Purchase::Item;
    ParseResult season = ParseCommandLine({"--buy", "season:2"});
    // Checks both levels, since the purchase is optional inside the optional options. The && keeps
    // the inner one from being read when the outer one is empty.
    ASSERT_TRUE(season.options && season.options->buy) << season.error;
    EXPECT_EQ(season.options->buy->item, Item::Season);
    EXPECT_EQ(season.options->buy->season, 2);
    // A car is written as car:season:slot, so "car:5:0" is season 5, slot 0. A season takes one
    // number only, as in "season:2".
    ParseResult car = ParseCommandLine({"--buy=car:5:0"});
    ASSERT_TRUE(car.options && car.options->buy) << car.error;
    EXPECT_EQ(car.options->buy->item, Item::Car);
    EXPECT_EQ(car.options->buy->season, 5);
    EXPECT_EQ(car.options->buy->carSlot, 0);
    EXPECT_TRUE(car.options->CareerCommand());
    ParseResult name = ParseCommandLine({"--set-name", "赛车手 Ada", "--data-dir", "d"});
    ASSERT_TRUE(name.options) << name.error;
    // The name has to come back byte for byte, with its Chinese characters and its space.
    EXPECT_EQ(name.options->setName, "赛车手 Ada");
    EXPECT_TRUE(ParseCommandLine({"--profile"}).options->profile);
}

TEST(LaunchOptionsTest, ReadsTheScriptOfAWindowRun) {
    // No --headless here: screenshots need the window, and the table of bad input refuses the two
    // together.
    ParseResult r =
        ParseCommandLine({"--track", "Canyon", "--press", "Up@0.5-6", "--press=Space@2",
                          "--screenshot", "shot.png", "--screenshot-after", "4.5",
                          "--screenshot-width=640", "--autopilot", "--window-size", "1680x720"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->windowWidth, 1680);
    EXPECT_EQ(r.options->windowHeight, 720);
    EXPECT_EQ(r.options->track, setup::TrackInfo::Track::Canyon);
    // Repeated --press options add up in the order given instead of replacing each other. The
    // ASSERT protects the indexing below.
    ASSERT_EQ(r.options->presses.size(), 2u);
    EXPECT_EQ(r.options->presses[0].key, "Up");
    EXPECT_DOUBLE_EQ(r.options->presses[0].from, 0.5);
    EXPECT_DOUBLE_EQ(r.options->presses[0].to, 6.0);
    // A key with one time is a short tap.
    EXPECT_EQ(r.options->presses[1].key, "Space");
    // Only the order of the two times is checked, so the length of a tap can change without
    // breaking this test.
    EXPECT_GT(r.options->presses[1].to, r.options->presses[1].from);
    EXPECT_EQ(r.options->screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(r.options->screenshotAfter, 4.5);
    EXPECT_EQ(r.options->screenshotWidth, 640);
    EXPECT_TRUE(r.options->autopilot);
}

TEST(LaunchOptionsTest, EveryModeAndCarNameReadsBackAsItself) {
    // Walks the enum by number, which relies on its values running from 0 without gaps. A mode
    // added after LapRace3x stays untested until this bound moves.
    for (int i = 0; i <= static_cast<int>(setup::GameMode::LapRace3x); ++i) {
        const auto mode = static_cast<setup::GameMode>(i);
        // Name and parser must agree in both directions. Two modes sharing one name would fail
        // here, because the name can only read back as one of them.
        EXPECT_EQ(ParseGameModeName(GameModeName(mode)), mode) << GameModeName(mode);
    }
    // The same walk for the cars, with the same need to move the bound when a model is added after
    // AudiR10_2.
    for (int i = 0; i <= static_cast<int>(setup::CarModel::AudiR10_2); ++i) {
        const auto car = static_cast<setup::CarModel>(i);
        EXPECT_EQ(ParseCarModelName(CarModelName(car)), car) << CarModelName(car);
    }
    // The round trip would also pass if both functions changed a spelling together; this fixes one
    // name as it is actually written.
    EXPECT_EQ(CarModelName(setup::CarModel::Porsche911GT3), "Porsche911GT3");
}

}  // namespace
}  // namespace app
