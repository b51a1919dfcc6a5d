#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LaunchOptionsTest, DefaultsWithoutArguments) {
    ParseResult r = ParseCommandLine({});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->frames, 600);
    EXPECT_EQ(r.options->seed, 1u);
    EXPECT_TRUE(r.options->dataDir.empty());
}

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    ParseResult r = ParseCommandLine(
        {"--headless", "--frames", "30", "--seed=42", "--data-dir=/tmp/x y", "--fullscreen"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->fullscreen);
    EXPECT_EQ(r.options->frames, 30);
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
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "error '" << r.error << "' should mention " << c.mentions;
    }
}

}  // namespace
}  // namespace app
