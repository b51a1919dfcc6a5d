/*
 * Runs web requests against a loopback server while the test drives the engine's frames, because
 * answers are delivered by frames and not inside Get. The table starts a request, runs frames
 * until it is done and compares error, status, text and progress. The tests after it step the
 * frames themselves to check callback timing, aborting, progress and the limits set through the
 * options. The last one owns its engine, so it can destroy it while a request is still running.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/NetworkSystem.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/NamedCases.h"
#include "support/PacedFrames.h"

namespace {

using namespace engine;

// A budget short enough that a stalled request ends quickly, long enough for a loopback answer.
constexpr double kShortBudgetSeconds = 0.3;

class WebRequestTest : public EngineTest {
protected:
    // Starts the request and runs frames until it is done; without frames it would stay pending.
    // The returned handle keeps the finished answer readable.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequestOptions options = {}) {
        auto request = WebRequest::Get(url, std::move(options));
        RunPacedFramesUntil(engine, [&] { return request->isDone(); });
        return request;
    }

    // The server is shared and outlives the fixture, so files served by one test may still be
    // there in the next. The tests here use a different file name each time, and missing.txt must
    // stay unserved for the NotFound case.
    LoopbackServer& server = LoopbackServer::Shared();
};

struct FetchCase {
    const char* name;
    // The address, from the server (which serves `served` under /files/NAME first).
    std::function<std::string(const LoopbackServer&)> url;
    double budgetSeconds;
    // When set, the server's own certificate is passed as trusted; without it an https address of
    // this server ends in a Tls error.
    bool trustServer;
    WebRequestError error;
    // The last status received, or 0 when the request ended before one arrived. A timeout can have
    // either: Stall expects 0, while Trickle expects 200 because its answer had already begun.
    long responseCode;
    // Empty for each failure in the table, so a partial or refused body is not handed out as text.
    std::string text;
};

class WebRequestFetchTest : public WebRequestTest, public testing::WithParamInterface<FetchCase> {};

TEST_P(WebRequestFetchTest, EndsWithTheExpectedAnswer) {
    const FetchCase& c = GetParam();
    WebRequestOptions options;
    options.timeoutSeconds = c.budgetSeconds;
    if (c.trustServer) {
        options.trustedCertificates = server.certificate();
    }
    const auto request = Fetch(c.url(server), options);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), c.error) << request->errorText();
    EXPECT_EQ(request->succeeded(), c.error == WebRequestError::None);
    EXPECT_EQ(request->errorText().empty(), c.error == WebRequestError::None);
    EXPECT_EQ(request->responseCode(), c.responseCode);
    EXPECT_EQ(request->text(), c.text);
    // Progress ends at 1 for failed requests too, so it shows that a request is over, not that it
    // succeeded.
    EXPECT_EQ(request->downloadProgress(), 1.0f);
}

// Mixes multi-byte characters, CRLF line ends and a blank line, which must all come back
// unchanged.
const std::string kPolicy = "第一段\r\n\r\nsecond paragraph";

// Cases that should run out of time use the short budget; the others get five seconds, so a slow
// machine does not turn them into TimedOut. A refused redirect keeps the 302 that asked for it. In
// NotUtf8 the byte E9 opens a three-byte UTF-8 sequence with nothing after it, so the body is
// malformed and the request fails despite its status 200.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebRequestFetchTest,
    testing::Values(
        FetchCase{"Text", [](auto& s) { return s.Serve("policy.txt", kPolicy); }, 5.0, false,
                  WebRequestError::None, 200, kPolicy},
        FetchCase{"EmptyBody", [](auto& s) { return s.Serve("empty.txt", ""); }, 5.0, false,
                  WebRequestError::None, 200, ""},
        FetchCase{"NotFound", [](auto& s) { return s.HttpUrl("/files/missing.txt"); }, 5.0, false,
                  WebRequestError::HttpStatus, 404, ""},
        FetchCase{"ServerError", [](auto& s) { return s.HttpUrl("/status/500"); }, 5.0, false,
                  WebRequestError::HttpStatus, 500, ""},
        FetchCase{"Stall", [](auto& s) { return s.HttpUrl("/stall"); }, kShortBudgetSeconds, false,
                  WebRequestError::TimedOut, 0, ""},
        FetchCase{"Trickle", [](auto& s) { return s.HttpUrl("/trickle"); }, kShortBudgetSeconds,
                  false, WebRequestError::TimedOut, 200, ""},
        FetchCase{"HugeAnnounced", [](auto& s) { return s.HttpUrl("/huge"); }, 5.0, false,
                  WebRequestError::TooLarge, 200, ""},
        FetchCase{"HugeChunked", [](auto& s) { return s.HttpUrl("/huge-chunked"); }, 5.0, false,
                  WebRequestError::TooLarge, 200, ""},
        FetchCase{"RedirectLoop", [](auto& s) { return s.HttpUrl("/redirect-loop"); }, 5.0, false,
                  WebRequestError::TooManyRedirects, 302, ""},
        FetchCase{"RedirectToFile",
                  [](auto& s) { return s.HttpUrl("/redirect?to=file:///etc/passwd"); }, 5.0, false,
                  WebRequestError::ProtocolRefused, 302, ""},
        FetchCase{"RedirectFollowed",
                  [](auto& s) {
                      // The target has to be served before the request starts, or the redirect
                      // would lead to a missing file.
                      s.Serve("target.txt", "arrived");
                      return s.HttpUrl("/redirect?to=/files/target.txt");
                  },
                  5.0, false, WebRequestError::None, 200, "arrived"},
        FetchCase{"NotUtf8", [](auto& s) { return s.Serve("latin1.txt", "caf\xE9"); }, 5.0, false,
                  WebRequestError::NotText, 200, ""},
        FetchCase{"NotAWebAddress", [](auto&) { return std::string("file:///etc/passwd"); }, 5.0,
                  false, WebRequestError::BadAddress, 0, ""},
        FetchCase{"NobodyListening", [](auto&) { return std::string("http://127.0.0.1:1/"); }, 5.0,
                  false, WebRequestError::Connection, 0, ""},
        FetchCase{"UntrustedCertificate", [](auto& s) { return s.HttpsUrl("/status/200"); }, 5.0,
                  false, WebRequestError::Tls, 0, ""},
        FetchCase{"TrustedCertificate",
                  [](auto& s) {
                      s.Serve("secure.txt", "over TLS");
                      return s.HttpsUrl("/files/secure.txt");
                  },
                  5.0, true, WebRequestError::None, 200, "over TLS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, TheAnswerAndItsCallbackArriveInALaterFrameNeverInsideGet) {
    const std::string url = server.Serve("frame.txt", "ok");
    bool calledInFrame = false;
    int calls = 0;
    auto request = WebRequest::Get(url);
    // Setting the callback after Get loses nothing, because the request cannot finish before a
    // frame runs.
    request->SetCompletion([&](const WebRequest& done) {
        ++calls;
        calledInFrame = engine.inFrame();
        EXPECT_EQ(done.text(), "ok");
    });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);

    // Dropping the handle does not drop the request.
    request.reset();
    // Waits on the counter, since the handle is gone and can no longer be asked whether the
    // request is done.
    RunPacedFramesUntil(engine, [&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(calledInFrame);
    EXPECT_EQ(NetworkSystem::Instance().runningCount(), 0);
}

TEST_F(WebRequestTest, ARefusedAddressFailsAtTheNextFrameWithoutReachingTheNetwork) {
    auto request = WebRequest::Get("javascript:alert(1)");
    // Even an address that is refused outright is not done on return from Get, so callers see the
    // same order of events for failures as for answers.
    EXPECT_FALSE(request->isDone());
    // One unpaced frame is enough, as there is no answer to wait for.
    RunFrames(1);
    EXPECT_EQ(request->error(), WebRequestError::BadAddress);
}

TEST_F(WebRequestTest, AbortEndsAStalledRequestAtOnceWithoutItsCallback) {
    WebRequestOptions patient;
    // Far longer than the test runs, so the request cannot end by timing out and hide whether
    // Abort worked.
    patient.timeoutSeconds = 60.0;
    auto request = WebRequest::Get(server.HttpUrl("/stall"), patient);
    bool called = false;
    request->SetCompletion([&](const WebRequest&) { called = true; });
    RunFrames(3);
    request->Abort();
    // No frame runs between Abort and these checks, so the abort must take effect within the call.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequestError::Aborted);
    EXPECT_EQ(NetworkSystem::Instance().runningCount(), 0);

    // A later request on the same thread still works.
    const auto after = Fetch(server.Serve("after.txt", "still here"));
    EXPECT_EQ(after->text(), "still here");
    // Checked last, after the later request has run more frames, so a callback that was merely
    // delayed would show up too.
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, ProgressRisesWhileTheBodyArrives) {
    WebRequestOptions patient;
    patient.timeoutSeconds = 60.0;
    auto request = WebRequest::Get(server.HttpUrl("/trickle"), patient);
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    // Stops at the first sign of progress, while the slow body is still incomplete.
    RunPacedFramesUntil(engine, [&] { return request->downloadProgress() > 0.0f; });
    EXPECT_LT(request->downloadProgress(), 1.0f);
    EXPECT_FALSE(request->isDone());
    // With its 60 second budget the request would otherwise still be running when the test ends.
    request->Abort();
}

TEST_F(WebRequestTest, TheRedirectLimitIsTheOptionsOne) {
    server.Serve("once.txt", "one hop");
    const std::string url = server.HttpUrl("/redirect?to=/files/once.txt");
    WebRequestOptions noRedirects;
    // Zero means that the first redirect already fails. The second fetch uses the default options,
    // which allow at least this one hop.
    noRedirects.maxRedirects = 0;
    EXPECT_EQ(Fetch(url, noRedirects)->error(), WebRequestError::TooManyRedirects);
    EXPECT_EQ(Fetch(url)->text(), "one hop");
}

TEST_F(WebRequestTest, TheCapIsTheOptionsOne) {
    const std::string url = server.Serve("ten.txt", "0123456789");
    WebRequestOptions small;
    // The cap is inclusive: the body is 10 bytes, so a cap of 9 refuses it and a cap of 10 lets it
    // through whole.
    small.maxBodyBytes = 9;
    EXPECT_EQ(Fetch(url, small)->error(), WebRequestError::TooLarge);
    small.maxBodyBytes = 10;
    EXPECT_EQ(Fetch(url, small)->text(), "0123456789");
}

TEST_F(WebRequestTest, TheUserAgentNamesTheGameAndItsVersion) {
    // The server answers with the user agent it was sent. CS_VERSION must be a string literal, as
    // it is joined to the prefix at compile time.
    EXPECT_EQ(Fetch(server.HttpUrl("/user-agent"))->text(), "circuit-seasons/" CS_VERSION);
}

// Uses no fixture because the engine has to be destroyed in the middle of the test. The request
// handle is held beyond that point, so its final state can still be read.
TEST(WebRequestShutdownTest, ShuttingTheEngineDownEndsRunningRequestsWithoutCallbacks) {
    EngineTest::ResetProcessState();
    auto engine = std::make_unique<Engine>();
    WebRequestOptions patient;
    patient.timeoutSeconds = 60.0;
    auto request = WebRequest::Get(LoopbackServer::Shared().HttpUrl("/stall"), patient);
    bool called = false;
    request->SetCompletion([&](const WebRequest&) { called = true; });
    // Lets the request get under way, so the shutdown meets a running one.
    engine->RunFrames(2);
    engine.reset();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequestError::Aborted);
    EXPECT_FALSE(called);
}

}  // namespace
