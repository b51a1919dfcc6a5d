// Runs the built game executable the way a player or a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "support/GameProcess.h"
#include "support/NamedCases.h"

namespace {

// The game's assets as a tree of links to the shipped files, in which single files can be
// replaced by damaged ones.
class AssetsOverlay {
public:
    // Makes real folders but only links the files, so the overlay is cheap to build and replacing
    // a file in it affects nothing outside.
    AssetsOverlay() : shipped_(engine::Resources::AssetsDir()) {
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the X characters.
        char pattern[] = "/tmp/cs-assets-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            // ASSERT cannot be used in a constructor, so the failure is recorded and the
            // constructor left by hand, with root_ still empty.
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        root_ = pattern;
        // The iterator gives a folder before its contents, so the folder a link goes into already
        // exists.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped_)) {
            // Keeps the place within the tree: Tracks/Test/track.json under the shipped folder
            // becomes Tracks/Test/track.json under root_.
            const std::filesystem::path here = root_ / entry.path().lexically_relative(shipped_);
            if (entry.is_directory()) {
                std::filesystem::create_directories(here);
            } else {
                // The link keeps the path as it stands, so the shipped folder has to be an
                // absolute path; a relative one would be looked up from the link's own folder.
                std::filesystem::create_symlink(entry.path(), here);
            }
        }
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped files stay.
    ~AssetsOverlay() { std::filesystem::remove_all(root_); }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    AssetsOverlay(const AssetsOverlay&) = delete;
    AssetsOverlay& operator=(const AssetsOverlay&) = delete;

    // Reads from the shipped tree and not from the overlay, so it gives the undamaged bytes even
    // after Write has replaced the file.
    std::string Shipped(const std::string& file) const {
        std::ifstream in(shipped_ / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& file, const std::string& text) const {
        // The link has to go first: opening it for writing would follow it and overwrite the
        // shipped file.
        std::filesystem::remove(root_ / file);
        std::ofstream(root_ / file, std::ios::binary) << text;
    }
    // Runs the game on these assets.
    std::string Environment() const { return "CS_ASSETS_DIR='" + root_.string() + "'"; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path shipped_;
    std::filesystem::path root_;
};

class GameCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cs-app-XXXXXX";
        // Each test gets an empty folder of its own, while several runs within one test share it.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }
    std::filesystem::path dataDir_;
};

TEST_F(GameCommandTest, HeadlessRunPrintsOneSummaryLineAndKeepsDataInTheGivenFolder) {
    CommandResult r =
        RunGame("--headless --frames 90 --seed 7 --data-dir '" + dataDir_.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The first line break is also the last character, so the output is exactly one line.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find("90 frames"), std::string::npos) << r.out;
    // Headless frames stand for a sixtieth of a second each: 90 / 60 = 1.5, whatever time the run
    // really took.
    EXPECT_NE(r.out.find("1.500 s real"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed 7"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "prefs.db"));
}

TEST_F(GameCommandTest, SameOptionsGiveTheSameRun) {
    const std::string args =
        "--headless --frames 40 --seed 3 --data-dir '" + dataDir_.string() + "'";
    // Both runs use the same folder, so this also shows that the data left by one does not change
    // what the other prints.
    EXPECT_EQ(RunGame(args).out, RunGame(args).out);
}

TEST_F(GameCommandTest, HelpAndVersionFollowTheUsualConventions) {
    CommandResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: circuit-seasons"), std::string::npos);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);

    CommandResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(version.out.rfind("circuit-seasons ", 0), 0u) << version.out;
}

TEST_F(GameCommandTest, BadFlagsAndValuesExitWithCodeTwoAndSayWhy) {
    // The list mixes unknown flags, values that are malformed, missing or out of range, and values
    // that are fine alone but not together, such as a duel on Monza.
    for (const char* args :
         {"--warp-speed", "--frames nine", "--frames", "--seed -4", "--headless --track Imola",
          "--headless --track Test --mode Drift", "--headless --opponents 9",
          "--headless --car Beetle", "--headless --skin 7", "--headless --max-time 0",
          "--headless --track monza --mode Duel", "--press Foo@1-2"}) {
        CommandResult r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // The message names the program, as command line tools do, and points to the help.
        EXPECT_NE(r.out.find("circuit-seasons: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
    }
}

// The options the race tests share. The extra ones go last, so a test names only what it varies,
// and the fixed seed lets two calls with equal options be compared.
std::string Race(const std::string& extra, const std::filesystem::path& dataDir) {
    return "--headless --track test --seed 5 --data-dir '" + dataDir.string() + "' " + extra;
}

// Result lines read "<place>. <name>[ (player)]  total <time>  best lap <time>".
std::vector<std::string> ResultLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Takes a line only if it starts with a place from 1 to 4 directly followed by ". ". "1.
        // You (player)  total ..." passes, while the "race: Test" heading and a line starting "90
        // frames" do not.
        if (!line.empty() && line[0] >= '1' && line[0] <= '4' && line.find(". ") == 1) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(GameCommandTest, AHeadlessRaceOnTheTestTrackFinishesAndPrintsItsResultLines) {
    CommandResult r = RunGame(Race("", dataDir_));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Position 0 again makes this a check of how the output begins.
    EXPECT_EQ(r.out.rfind("race: Test, mode None", 0), 0u) << r.out;
    const std::vector<std::string> lines = ResultLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    // The run goes on until every car is in; the player's line is among them, and every line
    // has a time and a best lap.
    EXPECT_EQ(lines.size(), 4u) << r.out;
    // Exactly one line may carry the player's mark; an opponent marked as well would make the
    // count 2.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find(" (player)  total ") != std::string::npos;
                            }),
              1)
        << r.out;
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("  best lap "), std::string::npos) << line;
        EXPECT_EQ(line.find("total 00:00:00"), std::string::npos) << line;
    }
    EXPECT_EQ(r.out.find("not finished"), std::string::npos) << r.out;
    // Places follow the clock, which keeps running for the cars that finish after the player.
    std::vector<std::string> totals;
    for (const std::string& line : lines) {
        // Skips the six characters of "total " and cuts at the next space, so "total 00:01:23
        // best lap ..." gives "00:01:23".
        const size_t at = line.find("total ") + 6;
        totals.push_back(line.substr(at, line.find(' ', at) - at));
    }
    // The clock's fields are padded with zeros, so sorting the texts is the same as sorting the
    // times.
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end())) << r.out;
    // Equal times also count as sorted, so this is what shows that the clock went on between the
    // first car and the last.
    EXPECT_NE(totals.front(), totals.back()) << r.out;

    // The same seed races the same race.
    EXPECT_EQ(RunGame(Race("", dataDir_)).out, r.out);
}

// Looks at the output only and leaves the exit code to the caller, since a race cut short prints
// JSON too. A parse failure gives a discarded value, which is why callers that go on to read keys
// may first assert that the root is an object.
nlohmann::json Json(const CommandResult& r) {
    nlohmann::json root = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_FALSE(root.is_discarded()) << r.out;
    return root;
}

TEST_F(GameCommandTest, JsonGivesTheSetupTheResultsAndEveryCar) {
    CommandResult r = RunGame(Race("--reversed --opponents 1 --json", dataDir_));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const nlohmann::json root = Json(r);
    ASSERT_TRUE(root.is_object());
    for (const char* key : {"setup", "results", "cars", "gameSeconds", "realSeconds"}) {
        EXPECT_TRUE(root.contains(key)) << key;
    }
    for (const char* key : {"track", "reversed", "param", "gameMode", "seed", "cars"}) {
        EXPECT_TRUE(root["setup"].contains(key)) << key;
    }
    EXPECT_EQ(root["setup"]["track"], "Test");
    EXPECT_EQ(root["setup"]["reversed"], true);
    EXPECT_EQ(root["setup"]["param"], 0);
    EXPECT_EQ(root["setup"]["gameMode"], "None");
    EXPECT_EQ(root["setup"]["seed"], 5);
    ASSERT_EQ(root["setup"]["cars"].size(), 2u);
    for (const char* key : {"id", "model", "skin", "name"}) {
        EXPECT_TRUE(root["setup"]["cars"][0].contains(key)) << key;
    }
    EXPECT_EQ(root["setup"]["cars"][0]["name"], "You");
    EXPECT_EQ(root["setup"]["cars"][0]["model"], "Porsche911GT3");
    EXPECT_EQ(root["finished"], true);
    // Every car's line, in the order they were written.
    ASSERT_EQ(root["results"].size(), 2u);
    for (const nlohmann::json& line : root["results"]) {
        for (const char* key : {"place", "name", "isPlayer", "totalTime", "bestLapTime"}) {
            EXPECT_TRUE(line.contains(key)) << key;
        }
    }
    // Compared as text, which works because the times are padded with zeros.
    EXPECT_LE(root["results"][0]["totalTime"].get<std::string>(),
              root["results"][1]["totalTime"].get<std::string>());
    ASSERT_EQ(root["cars"].size(), 2u);
    for (const nlohmann::json& car : root["cars"]) {
        for (const char* key :
             {"id", "laps", "lapTimes", "bestLapTime", "finished", "position", "resets"}) {
            EXPECT_TRUE(car.contains(key)) << key;
        }
        // The race is one lap long, so there is one lap time and it is also the best.
        EXPECT_EQ(car["laps"], 1);
        EXPECT_EQ(car["finished"], true);
        ASSERT_EQ(car["lapTimes"].size(), 1u);
        EXPECT_GT(car["lapTimes"][0].get<double>(), 0.0);
        EXPECT_FLOAT_EQ(car["lapTimes"][0].get<float>(), car["bestLapTime"].get<float>());
    }
    // The race scene runs faster than real time, so more game seconds pass than real ones.
    EXPECT_GT(root["gameSeconds"].get<double>(), root["realSeconds"].get<double>());
}

// The finish and where each car ended up, and the run's own counts; the text output of the
// same race gives the same frames and game seconds.
TEST_F(GameCommandTest, JsonGivesEachCarsFinishAndPlaceAndTheRunsCounts) {
    // One race run to its end and the same race stopped after 5 seconds, before any of the three
    // cars is in. The exit code and the finish flags have to change together.
    struct Case {
        const char* limit;
        bool finishes;
    };
    for (const Case& c : {Case{"", true}, Case{"--max-time 5", false}}) {
        SCOPED_TRACE(c.limit);
        const std::string args = Race(std::string("--opponents 2 ") + c.limit, dataDir_);
        const CommandResult r = RunGame(args + " --json");
        ASSERT_EQ(r.exitCode, c.finishes ? 0 : 3) << r.out;
        const nlohmann::json root = Json(r);
        for (const char* key : {"finished", "playerFinished", "allFinished", "frames"}) {
            EXPECT_TRUE(root.contains(key)) << key;
        }
        EXPECT_EQ(root["finished"], c.finishes);
        EXPECT_EQ(root["playerFinished"], c.finishes);
        EXPECT_EQ(root["allFinished"], c.finishes);
        ASSERT_TRUE(root["frames"].is_number_unsigned()) << root["frames"];
        const double gameSeconds = root["gameSeconds"].get<double>();
        char clock[64];
        // Rounds the JSON's full number to two decimals in the wording of the text output, so that
        // the two can be compared as text.
        std::snprintf(clock, sizeof clock, "%llu frames, %.2f s game time",
                      root["frames"].get<unsigned long long>(), gameSeconds);
        // The same options without --json, and so the same race by its seed.
        EXPECT_NE(RunGame(args).out.find(clock), std::string::npos) << clock;

        ASSERT_EQ(root["cars"].size(), 3u);
        for (const nlohmann::json& car : root["cars"]) {
            SCOPED_TRACE(car.dump());
            EXPECT_EQ(car["finished"], c.finishes);
            const double finish = car["finishSeconds"].get<double>();
            if (c.finishes) {
                EXPECT_GT(finish, 0.0);
                EXPECT_LE(finish, gameSeconds);
            } else {
                // -1 marks a car that did not finish, which no real finish time can be.
                EXPECT_EQ(finish, -1.0);
            }
            ASSERT_EQ(car["finalPosition"].size(), 3u);
            ASSERT_EQ(car["finalRotation"].size(), 4u);
            double length = 0.0;
            // The sum of squares of a unit quaternion is 1, so no square root is needed.
            for (const nlohmann::json& part : car["finalRotation"]) {
                length += part.get<double>() * part.get<double>();
            }
            EXPECT_NEAR(length, 1.0, 1e-4);
            // On the road, not fallen through it: the test track's road is flat.
            EXPECT_NEAR(car["finalPosition"][1].get<double>(), 0.7, 0.3);
        }
        // Cars that ran apart do not end in one spot.
        EXPECT_NE(root["cars"][0]["finalPosition"], root["cars"][1]["finalPosition"]);
    }
}

TEST_F(GameCommandTest, TheCarSkinOpponentsAndTrainingShowInTheSetup) {
    // Only the setup is read here, so the race may stop after one second; its exit code is not
    // looked at.
    const nlohmann::json alone =
        Json(RunGame(Race("--opponents 0 --car DodgeViper --skin 2 --json "
                          "--max-time 1",
                          dataDir_)));
    ASSERT_EQ(alone["setup"]["cars"].size(), 1u);
    EXPECT_EQ(alone["setup"]["cars"][0]["model"], "DodgeViper");
    EXPECT_EQ(alone["setup"]["cars"][0]["skin"], 2);

    // Without --training the opponents are the car selection's mix; with it every one drives
    // the player's car in another paint, over one lap.
    const nlohmann::json normal = Json(RunGame(Race("--car FordMustangGT --json", dataDir_)));
    const nlohmann::json training =
        Json(RunGame(Race("--car FordMustangGT --training --json", dataDir_)));
    ASSERT_EQ(normal["setup"]["cars"].size(), 4u);
    ASSERT_EQ(training["setup"]["cars"].size(), 4u);
    // One opponent in another car is enough, because a mix may also contain the player's model.
    bool mixed = false;
    for (size_t i = 1; i < 4; ++i) {
        mixed = mixed || normal["setup"]["cars"][i]["model"] != "FordMustangGT";
        EXPECT_EQ(training["setup"]["cars"][i]["model"], "FordMustangGT") << i;
        EXPECT_EQ(training["setup"]["cars"][i]["skin"], static_cast<int>(i));
    }
    EXPECT_TRUE(mixed);
    EXPECT_EQ(training["finished"], true);
    ASSERT_FALSE(training["cars"].empty());
    EXPECT_EQ(training["cars"][0]["laps"], 1);
    EXPECT_EQ(training["cars"][0]["finished"], true);
}

TEST_F(GameCommandTest, WithoutASeedTheClockGivesOneThatTheOutputPrints) {
    // Race is not used because it sets a seed and a track; here the game has to choose both
    // itself.
    CommandResult r =
        RunGame("--headless --json --max-time 0.5 --data-dir '" + dataDir_.string() + "'");
    // Half a second is too short for a race, hence the code 3, but the JSON is still complete.
    EXPECT_EQ(r.exitCode, 3) << r.out;
    const nlohmann::json root = Json(r);
    EXPECT_EQ(root["setup"]["track"], "Monza");
    EXPECT_TRUE(root["setup"]["seed"].is_number_unsigned()) << r.out;
}

TEST_F(GameCommandTest, ARaceNotOverWithinTheMaximumTimeNamesTheCarsStillRunningAndExitsThree) {
    struct Case {
        const char* limit;
        // What follows "the race was " in the message. For the limit in frames the text stops
        // before the seconds, since these depend on the scene's frame rate.
        const char* says;
    };
    // 300 frames of the race scene's frame rate are more game seconds than 5.
    for (const Case& c : {Case{"--max-time 5", "not over after 5.0 s of game time"},
                          Case{"--frames 300", "not over after "}}) {
        CommandResult r = RunGame(Race(c.limit, dataDir_));
        EXPECT_EQ(r.exitCode, 3) << c.limit << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("not finished: the race was ") + c.says),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("still running: You"), std::string::npos) << r.out;
        // No car got home within the limit, so there must not be a single result line.
        EXPECT_TRUE(ResultLines(r.out).empty()) << r.out;
    }
}

// A track or Desert course whose data a race cannot use stops the game before anything runs:
// exit 1 and one line on standard error naming the file and what is wrong.
TEST_F(GameCommandTest, DataARaceCannotUseIsRefusedWithOneLineNamingTheFile) {
    using nlohmann::json;
    struct Case {
        const char* what;
        const char* file;
        // Takes the shipped file's text and gives the damaged text that replaces it.
        std::function<std::string(const std::string&)> damage;
        const char* args;
        const char* track;
        const char* says;
    };
    // Turns a change to parsed JSON into a function from text to text, so that the table can hold
    // it beside the last case, which cuts the text itself. The change is captured by copy because
    // the returned function outlives this call.
    const auto edit = [](std::function<void(json&)> change) {
        return [change](const std::string& shipped) {
            json root = json::parse(shipped);
            change(root);
            return root.dump();
        };
    };
    const Case cases[] = {
        {"an empty grid", "Tracks/Test/track.json",
         edit([](json& t) { t["directions"]["normal"]["grid"] = json::array(); }), "--track test",
         "Test", "the normal grid has 0 slots, a race needs 4"},
        {"a start buoy beyond an int", "Tracks/Test/track.json",
         edit([](json& t) { t["directions"]["reversed"]["startBuoy"] = 1e30; }),
         "--track test --reversed", "Test", "the start buoy is out of range"},
        {"no checkpoints", "Tracks/Monza/track.json",
         edit([](json& t) { t["directions"]["normal"]["checkpoints"] = json::array(); }),
         "--track monza", "Monza", "the normal direction has no checkpoints"},
        {"one waypoint", "Tracks/Test/track.json", edit([](json& t) {
             // Leaves a single waypoint. Both start waypoints are set to 0 as well, so that the
             // complaint is about the length of the route and not about a start that no longer
             // exists.
             t["waypoints"] = json::array({t["waypoints"][0]});
             t["directions"]["normal"]["startWaypoint"] = 0;
             t["directions"]["reversed"]["startWaypoint"] = 0;
         }),
         "--track test", "Test", "a circuit needs a route of at least two waypoints, it has 1"},
        {"a Desert without gates", "Tracks/Desert/track.json",
         edit([](json& t) { t["gates"] = json::array(); }), "--track desert", "Desert",
         "a course without a finish line needs gates, it has none"},
        {"damaged Desert extra points", "AI/DesertExtraPoints_2.json", edit([](json& p) {
             // Two numbers in place of three, in one point only; the points around it keep their
             // values.
             p["points"][3]["position"] = json::array({1, 2});
         }),
         "--track desert --param 2", "Desert", "a position is not three numbers"},
        {"a mesh that is not JSON", "Tracks/Test/mesh.json",
         [](const std::string& shipped) { return shipped.substr(0, shipped.size() / 2); },
         "--track test", "Test", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new overlay for each case, so that the damage of one does not show up in the next.
        AssetsOverlay assets;
        assets.Write(c.file, c.damage(assets.Shipped(c.file)));
        // The refusal has to be the same with and without --json: no half-written document may
        // reach standard output.
        for (const char* output : {"", " --json"}) {
            const CommandResult r = RunGame(std::string("--headless --seed 1 --data-dir '") +
                                                dataDir_.string() + "' " + c.args + output,
                                            GameOutput::Apart, assets.Environment());
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_EQ(r.out, "");
            // The whole text is compared, so a second line would fail. The path is the overlay's,
            // which also shows that the game read its assets from there.
            EXPECT_EQ(r.err, std::string("circuit-seasons: the data of the ") + c.track +
                                 " track is missing or damaged: " +
                                 (assets.root() / c.file).string() + ": " + c.says + "\n");
        }
    }
}

TEST_F(GameCommandTest, DriverNamesThatAreNotUtf8AreRepairedAndTheJsonStillComes) {
    AssetsOverlay assets;
    // A stray byte, a lead byte without its continuation, a character cut short.
    assets.Write("Common/Text/names.txt", "bad\xffname\n\xc3(x\nshort\xe2\x82\n");
    const CommandResult r =
        RunGame(Race("--json", dataDir_), GameOutput::Apart, assets.Environment());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json root = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << r.out;
    ASSERT_EQ(root["setup"]["cars"].size(), 4u);
    // Three opponents and three names, each of them broken in its own way, so every opponent has
    // to show a repair.
    for (size_t i = 1; i < 4; ++i) {
        const std::string name = root["setup"]["cars"][i]["name"];
        // These three bytes are U+FFFD, the replacement character, written in UTF-8.
        EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos) << name;
    }
    const std::string names = (assets.root() / "Common/Text/names.txt").string();
    // The warnings give the file and the line, counted from 1.
    for (const char* line : {":1: ", ":2: ", ":3: "}) {
        EXPECT_NE(r.err.find(names + line + "the name is not UTF-8"), std::string::npos) << r.err;
    }
}

// What the run prints is its result: a full disk or a closed standard output is a failure.
TEST_F(GameCommandTest, OutputThatCannotBeWrittenIsAFailure) {
    // Writing to this Linux device fails as if the disk were full; other systems may not have it.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    struct Case {
        std::string args;
        const char* redirect;
    };
    // ">&-" closes standard output before the game starts, so the game has nowhere to write at
    // all.
    const Case cases[] = {
        {"--headless --frames 2 --data-dir '" + dataDir_.string() + "'", ">/dev/full"},
        {Race("--json", dataDir_), ">/dev/full"},
        {Race("--json", dataDir_), ">&-"},
        {"--version", ">&-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.redirect);
        const CommandResult r = RunGame(c.args + " " + c.redirect, GameOutput::Apart);
        // The work itself succeeds in these cases; the code is 1 only because the result was lost.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("circuit-seasons: the output could not be written: "),
                  std::string::npos)
            << r.err;
    }
}

// A display named in the environment that does not answer: the game says so and stops instead
// of racing in a window nobody sees. (The run is bounded so a fault fails instead of hanging.)
TEST_F(GameCommandTest, ADisplayThatDoesNotAnswerIsSaidAndEndsTheRun) {
    // An X server for display 4242 would listen on this socket, and then the display might answer
    // after all.
    if (std::filesystem::exists("/tmp/.X11-unix/X4242")) {
        GTEST_SKIP() << "display :4242 exists here";
    }
    // Clearing WAYLAND_DISPLAY leaves the X display as the only choice. If the run hangs, timeout
    // ends it with a code of its own, 124, which fails the check for 1.
    const CommandResult r = RunGame("--data-dir '" + dataDir_.string() + "'", GameOutput::Apart,
                                    "env -u WAYLAND_DISPLAY DISPLAY=:4242 timeout 300");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("circuit-seasons: no usable display: DISPLAY=:4242 does not answer"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

struct RepeatCase {
    // Becomes part of the test's name, where GoogleTest accepts letters and digits, and must be
    // unique within the list.
    const char* name;
    const char* args;
};

class GameRepeatTest : public testing::TestWithParam<RepeatCase> {};

// Each run in a process of its own with a fresh data folder: the JSON is the same to the byte.
TEST_P(GameRepeatTest, TheSameOptionsGiveTheSameJsonInAnotherProcess) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop because mkdtemp needs the X characters again for the second
        // run.
        char pattern[] = "/tmp/cs-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const CommandResult r = RunGame(
            std::string("--headless --json ") + GetParam().args + " --data-dir '" + pattern + "'",
            GameOutput::Apart);
        // Removed before the checks, so a failed run leaves no folder behind.
        std::filesystem::remove_all(pattern);
        // The code must be 0, so each of the listed races has to reach its end with its seed.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Two empty outputs would be equal and prove nothing.
        ASSERT_FALSE(r.out.empty());
        if (run == 0) {
            first = r.out;
        } else {
            // Nothing in the JSON may depend on the clock, the process or the folder's name. The
            // real seconds have to come from the frame count for that reason.
            EXPECT_EQ(r.out, first);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Races, GameRepeatTest,
    testing::Values(RepeatCase{"TestReversed", "--track test --reversed --seed 5"},
                    RepeatCase{"MonzaReversed", "--track monza --reversed --seed 2"},
                    RepeatCase{"DesertCourse1", "--track desert --param 1 --seed 1"},
                    RepeatCase{"CountryDuel", "--track country --mode Duel --seed 1"},
                    RepeatCase{"MonzaFindings", "--track monza --mode Findings --seed 1"},
                    RepeatCase{"Training", "--track canyon --training --seed 4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
