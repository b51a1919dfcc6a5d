/*
 * Checks that a text download ends in one answer, either the text or a failure message, against a
 * loopback server that can also stall, trickle, redirect endlessly or send too much. Each case
 * builds its address from the server, starts GetText, then runs frames until a callback has fired.
 * A separate test covers the unreachable network, where the failure comes before GetText returns.
 */
#include "services/rater/DownloadManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"
#include "support/NamedCases.h"
#include "support/ServicesTest.h"

namespace {

using rater::DownloadManager;

struct DownloadCase {
    const char* name;
    // A function, because the address depends on the running server. Cases that call Serve also
    // put the body in place when the function is called.
    std::function<std::string(LoopbackServer&)> url;
    std::optional<std::string> text;     // the success answer
    std::optional<std::string> failure;  // the failure answer, or its start
};

class DownloadManagerTest : public ServicesTest, public testing::WithParamInterface<DownloadCase> {
protected:
    DownloadManagerTest() {
        engine::WebRequestOptions options;
        // Stall and Trickle end by this timeout, so it sets how long those two cases take.
        options.timeoutSeconds = 0.3;
        DownloadManager::SetRequestOptions(options);
    }
};

TEST_P(DownloadManagerTest, AnswersOnceOnTheMainThreadInALaterFrame) {
    const DownloadCase& c = GetParam();
    std::optional<std::string> text;
    std::optional<std::string> failure;
    int answers = 0;
    // The callbacks capture locals by reference, so the test has to see the answer before it
    // returns.
    DownloadManager::GetText(
        c.url(server),
        [&](const std::string& t) {
            ++answers;
            text = t;
        },
        [&](const std::string& f) {
            ++answers;
            failure = f;
        });
    // An answer given from inside GetText would already be counted here.
    EXPECT_EQ(answers, 0);
    RunUntilNetwork([&] { return answers > 0; });
    // Extra frames give a second answer the chance to arrive, which the count of 1 would then
    // reveal.
    RunFrames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(text, c.text);
    // Has to be an ASSERT: the check below dereferences c.failure whenever a failure came, so both
    // must be present or absent together.
    ASSERT_EQ(failure.has_value(), c.failure.has_value());
    if (failure) {
        EXPECT_TRUE(failure->starts_with(*c.failure)) << *failure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadManagerTest,
    testing::Values(
        DownloadCase{"Text", [](auto& s) { return s.Serve("d.json", "{}"); }, "{}", std::nullopt},
        DownloadCase{"NotFound", [](auto& s) { return s.HttpUrl("/files/none"); }, std::nullopt,
                     "HTTP status 404"},
        DownloadCase{"Stall", [](auto& s) { return s.HttpUrl("/stall"); }, std::nullopt,
                     "Timed out"},
        DownloadCase{"Trickle", [](auto& s) { return s.HttpUrl("/trickle"); }, std::nullopt,
                     "Timed out"},
        DownloadCase{"Huge", [](auto& s) { return s.HttpUrl("/huge-chunked"); }, std::nullopt,
                     "the body is larger than 1048576 bytes"},
        DownloadCase{"RedirectLoop", [](auto& s) { return s.HttpUrl("/redirect-loop"); },
                     std::nullopt, "Number of redirects hit maximum amount"},
        DownloadCase{"NotUtf8", [](auto& s) { return s.Serve("d.bin", "\xFF\xFE"); }, std::nullopt,
                     "the body is not UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, WithoutANetworkTheDownloadFailsAtOnce) {
    // The fixture's constructor marks the network as reachable, so the override belongs in the
    // test body.
    engine::DeviceInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
    std::optional<std::string> failure;
    DownloadManager::GetText(
        server.Serve("never.json", "{}"), [](const std::string&) { FAIL(); },
        [&](const std::string& f) { failure = f; });
    // No frame has been run, so the callback must have fired during the call.
    EXPECT_EQ(failure, "No internet");
}

}  // namespace
