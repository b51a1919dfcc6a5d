// Runs the built game executable the way a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct CommandResult {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

CommandResult RunGame(const std::string& args) {
    std::string command = std::string("'") + CS_GAME_EXECUTABLE + "' " + args + " 2>&1";
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class GameCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cs-app-XXXXXX";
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
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find("90 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1.500 s real"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed 7"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "prefs.db"));
}

TEST_F(GameCommandTest, SameOptionsGiveTheSameRun) {
    const std::string args =
        "--headless --frames 40 --seed 3 --data-dir '" + dataDir_.string() + "'";
    EXPECT_EQ(RunGame(args).out, RunGame(args).out);
}

TEST_F(GameCommandTest, HelpAndVersionFollowTheUsualConventions) {
    CommandResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: circuit-seasons"), std::string::npos);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);

    CommandResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("circuit-seasons ", 0), 0u) << version.out;
}

TEST_F(GameCommandTest, BadFlagsAndValuesExitWithCodeTwoAndSayWhy) {
    for (const char* args :
         {"--warp-speed", "--frames nine", "--frames", "--seed -4", "--headless --track Imola",
          "--headless --track Test --mode Drift", "--headless --track Test --cars 9"}) {
        CommandResult r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.out.find("circuit-seasons: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
    }
}

std::string Race(const std::string& extra, const std::filesystem::path& dataDir) {
    return "--headless --track Test --seed 5 --data-dir '" + dataDir.string() + "' " + extra;
}

// Result lines read "<place>. <name>[ (player)]  total <time>  best lap <time>".
std::vector<std::string> ResultLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] >= '1' && line[0] <= '4' && line.find(". ") == 1) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(GameCommandTest, AHeadlessRaceOnTheTestTrackFinishesAndPrintsItsResultLines) {
    CommandResult r = RunGame(Race("", dataDir_));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.rfind("race: Test, mode None", 0), 0u) << r.out;
    const std::vector<std::string> lines = ResultLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    // The run goes on until every car is in; the player's line is among them, and every line
    // has a time and a best lap.
    EXPECT_EQ(lines.size(), 4u) << r.out;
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
        const size_t at = line.find("total ") + 6;
        totals.push_back(line.substr(at, line.find(' ', at) - at));
    }
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end())) << r.out;
    EXPECT_NE(totals.front(), totals.back()) << r.out;

    // The same seed races the same race.
    EXPECT_EQ(RunGame(Race("", dataDir_)).out, r.out);
}

TEST_F(GameCommandTest, JsonGivesTheSetupTheResultsAndEveryCar) {
    CommandResult r = RunGame(Race("--reversed --cars 2 --json", dataDir_));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const nlohmann::json root = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << r.out;
    EXPECT_EQ(root["setup"]["track"], "Test");
    EXPECT_EQ(root["setup"]["reversed"], true);
    EXPECT_EQ(root["setup"]["gameMode"], "None");
    EXPECT_EQ(root["setup"]["seed"], 5);
    ASSERT_EQ(root["setup"]["cars"].size(), 2u);
    EXPECT_EQ(root["setup"]["cars"][0]["name"], "You");
    EXPECT_EQ(root["finished"], true);
    ASSERT_FALSE(root["results"].empty());
    const nlohmann::json& player = root["results"].back();
    EXPECT_EQ(player["isPlayer"], true);
    EXPECT_EQ(player["name"], "You");
    ASSERT_EQ(root["cars"].size(), 2u);
    EXPECT_EQ(root["cars"][0]["laps"], 1);
    EXPECT_EQ(root["cars"][0]["finished"], true);
    ASSERT_EQ(root["cars"][0]["lapTimes"].size(), 1u);
    EXPECT_GT(root["cars"][0]["lapTimes"][0].get<double>(), 0.0);
    EXPECT_GT(root["gameSeconds"].get<double>(), root["realSeconds"].get<double>());
}

TEST_F(GameCommandTest, ARaceThatRunsOutOfFramesSaysSoAndExitsWithOne) {
    CommandResult r = RunGame(Race("--frames 300", dataDir_));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("not finished: the player had not finished after 300 frames"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("still running: You"), std::string::npos) << r.out;
    EXPECT_TRUE(ResultLines(r.out).empty()) << r.out;
}

}  // namespace
