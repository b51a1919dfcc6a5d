/*
 * Checks which strings count as web addresses and how an accepted one reaches the program that
 * opens it. The parameterised cases swap the launcher for one that records argument lists, so
 * nothing is started and the verdict can be compared with what would have run. The two tests at
 * the end use the real StartDetached, once with a script that writes its argument to a file and
 * once with programs that cannot start.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/WebOpener.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

struct AddressCase {
    const char* name;
    std::string address;
    bool acceptable;
};

class WebAddressTest : public testing::TestWithParam<AddressCase> {
protected:
    void SetUp() override {
        // The recorder captures this fixture, so TearDown must remove it before the fixture is
        // destroyed. It reports success for whatever it gets, so a false from OpenURL comes from
        // the address check.
        WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { WebOpener::SetLauncher(nullptr); }

    std::vector<std::vector<std::string>> launched;
};

TEST_P(WebAddressTest, OnlyWellFormedWebAddressesAreOpenedAsOneArgument) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(WebAddress::IsAcceptable(c.address), c.acceptable) << WebAddress::Problem(c.address);
    EXPECT_EQ(WebOpener::OpenURL(c.address), c.acceptable);
    if (c.acceptable) {
        // Stops the test here when nothing was recorded, since the next line indexes the first
        // entry.
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.address}));
    } else {
        EXPECT_TRUE(launched.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(
        AddressCase{"Https", "https://store.circuit-seasons.example/app?id=7&from=rater", true},
        AddressCase{"HttpWithPort", "http://127.0.0.1:8080/privacy_policy.txt", true},
        AddressCase{"SchemeInCapitals", "HTTPS://Example.org/", true},
        AddressCase{"PercentEncodedChinese", "https://example.org/%E9%9A%90%E7%A7%81", true},
        AddressCase{"ShellCharactersStayInTheArgument", "https://example.org/$(reboot);`id`|x",
                    true},
        AddressCase{"Javascript", "javascript:alert(1)", false},
        AddressCase{"File", "file:///etc/passwd", false},
        AddressCase{"Mailto", "mailto:player@example.org", false},
        AddressCase{"OptionLike", "--help", false}, AddressCase{"Empty", "", false},
        AddressCase{"Space", "https://example.org/a b", false},
        AddressCase{"LeadingSpace", " https://example.org/", false},
        AddressCase{"Newline", "https://example.org/\nrm -rf ~", false},
        AddressCase{"Nul", std::string("https://example.org/\0x", 21), false},
        AddressCase{"Delete", "https://example.org/\x7F", false},
        AddressCase{"RawNonAscii", "https://例子.测试/", false},
        AddressCase{"OverLong", "https://example.org/" + std::string(2048, 'a'), false},
        AddressCase{"LongestAccepted", "https://example.org/" + std::string(2048 - 20, 'a'), true},
        AddressCase{"NoHost", "https://", false},
        AddressCase{"EmptyHostWithPath", "http:///path", false},
        AddressCase{"PortWithoutHost", "https://:443/", false},
        AddressCase{"NoSlashes", "http:example.org", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebOpenerTest, TheSystemLauncherPassesTheAddressVerbatimWithoutAShell) {
    TempFolder folder;
    const std::filesystem::path out = folder / "argument";
    const std::filesystem::path marker = folder / "touched";
    // If a shell expanded this text, touch would create the marker file and the bytes written
    // would differ from the address.
    const std::string address = "https://example.org/$(touch " + marker.string() + ")";
    // sh runs only the fixed script; the address is its $1, never part of a command line.
    ASSERT_TRUE(WebOpener::StartDetached(
        {"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", address, out.string()}));
    // The script runs in its own process, so its output file can be read only after it has ended.
    WebOpener::WaitForStarted();
    EXPECT_EQ(ReadBytes(out), address);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(WebOpenerTest, AProgramThatCannotStartIsReportedAsNotStarted) {
    EXPECT_FALSE(WebOpener::StartDetached({"no-such-program-of-circuit-seasons"}));
    EXPECT_FALSE(WebOpener::StartDetached({}));
}

}  // namespace
