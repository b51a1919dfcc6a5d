/*
 * Checks which folder AppPaths picks from an override, the XDG variables and HOME. The tests
 * change the process environment first and then query AppPaths, so what they set up has to stay in
 * place until the last expectation. A data folder must exist once it has been asked for, while a
 * config folder is only named. The override is kept between calls, which makes Reset part of the
 * tests' own cleanup.
 */
#include "engine/platform/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

enum class Source { Override, Xdg, Home };

struct PathCase {
    const char* name;
    bool setOverride;
    // XDG_DATA_HOME: nullptr unsets it; "@" is replaced by an absolute folder.
    const char* xdgDataHome;
    Source expected;
};

void PrintTo(const PathCase& param, std::ostream* out) {
    *out << param.name;
}

class AppPathsTest : public ::testing::TestWithParam<PathCase> {
protected:
    // Without this, the override set by one case would still decide the folder in the cases after
    // it.
    void TearDown() override { AppPaths::Reset(); }

    EnvGuard xdg_{"XDG_DATA_HOME"};
    EnvGuard home_{"HOME"};
    TempFolder folder_;
};

TEST_P(AppPathsTest, ChoosesTheFolderAndCreatesItWithParents) {
    const PathCase& param = GetParam();
    // The test creates none of these three levels, so a call that made only the last one would
    // fail.
    const std::filesystem::path overrideDir = folder_ / "override/deep/data";
    const std::filesystem::path xdgDir = folder_ / "xdg";
    // HOME is set in every case: it is the fallback when XDG is unusable and a candidate that must
    // lose otherwise.
    setenv("HOME", (folder_ / "home").c_str(), 1);
    if (param.xdgDataHome == nullptr) {
        unsetenv("XDG_DATA_HOME");
    } else if (std::string(param.xdgDataHome) == "@") {
        setenv("XDG_DATA_HOME", xdgDir.c_str(), 1);
    } else {
        setenv("XDG_DATA_HOME", param.xdgDataHome, 1);
    }
    if (param.setOverride) {
        AppPaths::SetDataDir(overrideDir);
    }

    // An override is used exactly as given, while the other sources get the game's folder
    // appended. With "relative/dir" the result is home/.local/share/circuit-seasons.
    const std::filesystem::path expected = param.expected == Source::Override ? overrideDir
                                           : param.expected == Source::Xdg
                                               ? xdgDir / "circuit-seasons"
                                               : folder_ / "home/.local/share/circuit-seasons";
    EXPECT_EQ(AppPaths::DataDir(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

// The override case also sets XDG_DATA_HOME, so it tests precedence. The names become test name
// suffixes, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Sources, AppPathsTest,
    ::testing::Values(PathCase{"OverrideBeatsEnvironment", true, "@", Source::Override},
                      PathCase{"XdgDataHome", false, "@", Source::Xdg},
                      PathCase{"XdgUnset", false, nullptr, Source::Home},
                      PathCase{"XdgEmpty", false, "", Source::Home},
                      PathCase{"XdgRelativeIsIgnored", false, "relative/dir", Source::Home}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppPathsResetTest, ResetForgetsTheOverride) {
    EnvGuard xdg("XDG_DATA_HOME");
    TempFolder folder;
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    AppPaths::SetDataDir(folder / "override");
    AppPaths::Reset();
    EXPECT_EQ(AppPaths::DataDir(), folder / "circuit-seasons");
}

TEST(AppPathsConfigTest, ConfigFolderFollowsXdgConfigHomeAndIsNotCreated) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    TempFolder folder;
    setenv("HOME", (folder / "home").c_str(), 1);
    const struct {
        std::optional<std::string> xdgConfigHome;  // none unsets it
        std::filesystem::path expected;
    } cases[] = {
        {(folder / "xdg").string(), folder / "xdg/circuit-seasons"},
        {std::nullopt, folder / "home/.config/circuit-seasons"},
        {"relative/dir", folder / "home/.config/circuit-seasons"},
    };
    // The last two cases expect the same path, so a folder created by either call would be
    // noticed.
    for (const auto& c : cases) {
        if (c.xdgConfigHome) {
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(AppPaths::ConfigDir(), c.expected);
        EXPECT_FALSE(std::filesystem::exists(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace engine
