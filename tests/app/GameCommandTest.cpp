// Runs the built game executable the way a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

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
    for (const char* args : {"--warp-speed", "--frames nine", "--frames", "--seed -4"}) {
        CommandResult r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.out.find("circuit-seasons: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
    }
}

}  // namespace
