/*
 * Takes the privacy notice through its states against a loopback server. Showing it first requests
 * the connection check address, then downloads the policy from the base address and splits it into
 * paragraphs; a failure in either step ends in Failed with a line of its own. Closing stores the
 * consent in the player's preferences, and a notice created later closes itself when it finds it.
 * The request options and the two events belong to the class, not to one notice, so the fixture
 * sets them up before a test creates any.
 */
#include "services/info/PrivacyPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "support/NamedCases.h"
#include "support/ServicesTest.h"

namespace {

using info::PrivacyPolicy;
using State = PrivacyPolicy::State;

// The game's own parameters, with the player's file pointing both addresses at the loopback
// server.
class PrivacyPolicyTest : public ServicesTest {
protected:
    PrivacyPolicyTest() {
        engine::WebRequestOptions options;
        // A short limit lets the stalled addresses fail within a fraction of a second.
        options.timeoutSeconds = 0.3;
        PrivacyPolicy::requestOptions = options;
        // Lists rather than flags record the events, so a test can check how often they were
        // raised as well as their value.
        PrivacyPolicy::onClosed.Add([this](bool value) { closed.push_back(value); });
        PrivacyPolicy::onShow.Add([this](bool value) { shown.push_back(value); });
    }

public:
    // Public because the failure cases call it through a reference from outside the class.
    void PointAt(const std::string& base, const std::string& check) {
        UserParameters(
            {{PrivacyPolicy::kBaseUrlKey, base}, {PrivacyPolicy::kConnectionCheckUrlKey, check}});
    }

protected:
    void ServePolicy(const std::string& text) {
        server.Serve("privacy_policy.txt", text);
        server.Serve("up.txt", "up");
        PointAt(server.HttpUrl("/files/"), server.HttpUrl("/files/up.txt"));
    }
    // Waits for either outcome, so a wrong one fails the expectation that follows instead of using
    // up the wait.
    void ShowAndWait(PrivacyPolicy& policy) {
        policy.Show();
        RunUntilNetwork([&] {
            return policy.state() == State::PolicyShown || policy.state() == State::Failed;
        });
    }

    std::vector<bool> closed;
    std::vector<bool> shown;
};

TEST_F(PrivacyPolicyTest, TheLinkChecksTheConnectionThenShowsTheParagraphs) {
    // Single and double line feeds stay inside a paragraph. Four CR LF pairs in a row are two
    // separators, which leaves the empty paragraph before the last one.
    ServePolicy("第一段\r\n\r\nSecond\nstill second\n\nstill\r\n\r\n\r\n\r\nLast");
    PrivacyPolicy policy;
    EXPECT_EQ(policy.url(), server.HttpUrl("/files/privacy_policy.txt"));
    // False means no consent was found, so the notice stays open with its text and start button.
    EXPECT_FALSE(policy.Created());
    EXPECT_TRUE(policy.noticeTextVisible());
    EXPECT_TRUE(policy.startButtonVisible());

    policy.Show();
    EXPECT_EQ(shown, std::vector<bool>{true});
    // The state changes within Show itself, before a frame has run.
    EXPECT_EQ(policy.state(), State::CheckingConnection);
    EXPECT_FALSE(policy.startButtonVisible());
    RunUntilNetwork([&] { return policy.state() != State::CheckingConnection; });
    // The download can finish before the state is looked at again, so its progress display is
    // checked only if it was caught.
    if (policy.state() == State::Downloading) {
        EXPECT_TRUE(policy.progressBarVisible());
        EXPECT_FALSE(policy.noticeTextVisible());
    }
    RunUntilNetwork([&] { return policy.state() == State::PolicyShown; });
    EXPECT_TRUE(policy.policyVisible());
    EXPECT_FALSE(policy.progressBarVisible());
    EXPECT_TRUE(policy.errorText().empty());
    EXPECT_EQ(policy.paragraphs(),
              (std::vector<std::string>{"第一段", "Second\nstill second\n\nstill", "", "Last"}));
    // Reading the policy is not consent; the closed event waits for Close.
    EXPECT_TRUE(closed.empty());
}

// One way to fail: the function sets both addresses before the notice is created, and the text is
// the line the player should then see.
struct FailureCase {
    const char* name;
    // Points the addresses somewhere (the server serves the policy under /files/).
    std::function<void(PrivacyPolicyTest&, LoopbackServer&)> point;
    const char* errorText;
};

class PrivacyPolicyFailureTest : public PrivacyPolicyTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(PrivacyPolicyFailureTest, AFailureShowsItsLineAndLeavesAcceptUsable) {
    server.Serve("privacy_policy.txt", "policy");
    server.Serve("up.txt", "up");
    // Must run before the notice is created, once the fixture's server has its two files.
    GetParam().point(*this, server);
    PrivacyPolicy policy;
    ShowAndWait(policy);
    EXPECT_EQ(policy.state(), State::Failed);
    EXPECT_EQ(policy.errorText(), GetParam().errorText);
    EXPECT_FALSE(policy.noticeTextVisible());
    EXPECT_FALSE(policy.startButtonVisible());
    EXPECT_TRUE(policy.paragraphs().empty());

    policy.Show();  // no retry
    // A few frames would give a second request the chance to change the state.
    RunFrames(3);
    EXPECT_EQ(policy.state(), State::Failed);
    // The notice can be accepted without its policy having loaded, and raises the same event as
    // usual.
    policy.Close();
    EXPECT_EQ(policy.state(), State::Closed);
    EXPECT_EQ(closed, std::vector<bool>{true});
}

// The line shown tells which step failed. A missing or stalled check page reports no connection,
// and so do empty addresses, since the check comes first. The other cases pass the check through
// up.txt and fail on the policy itself, which gives the general error.
INSTANTIATE_TEST_SUITE_P(
    Failures, PrivacyPolicyFailureTest,
    testing::Values(FailureCase{"CheckPageMissing",
                                [](auto& t, auto& s) {
                                    t.PointAt(s.HttpUrl("/files"), s.HttpUrl("/files/none.txt"));
                                },
                                "No internet connection."},
                    FailureCase{"CheckStalls",
                                [](auto& t, auto& s) {
                                    t.PointAt(s.HttpUrl("/files"), s.HttpUrl("/stall"));
                                },
                                "No internet connection."},
                    FailureCase{"PolicyMissing",
                                [](auto& t, auto& s) {
                                    t.PointAt(s.HttpUrl("/status/404"), s.HttpUrl("/files/up.txt"));
                                },
                                "Unexpected error occurred."},
                    FailureCase{"PolicyServerError",
                                [](auto& t, auto& s) {
                                    t.PointAt(s.HttpUrl("/status/500"), s.HttpUrl("/files/up.txt"));
                                },
                                "Unexpected error occurred."},
                    FailureCase{"PolicyStalls",
                                [](auto& t, auto& s) {
                                    // The question mark turns whatever is appended to the base
                                    // address into a query, so the path requested remains /stall.
                                    t.PointAt(s.HttpUrl("/stall?"), s.HttpUrl("/files/up.txt"));
                                },
                                "Unexpected error occurred."},
                    FailureCase{"NoAddressesConfigured", [](auto& t, auto&) { t.PointAt("", ""); },
                                "No internet connection."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyPolicyTest, AcceptedOnceTheNoticeClosesAtCreationOnEveryLaterLaunch) {
    ServePolicy("policy");
    {
        // The block ends this notice before the next is created, as between two launches; only the
        // stored consent carries over.
        PrivacyPolicy first;
        EXPECT_FALSE(first.Created());
        EXPECT_FALSE(PrivacyPolicy::CheckPrefs());
        first.Close();
        // A second Close does nothing: the event has still been raised only once.
        first.Close();
        EXPECT_EQ(closed, std::vector<bool>{true});
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("pelvarno"), 1);

    PrivacyPolicy later;
    // Created finds the consent, closes the notice and raises the event again, which makes the
    // second entry in the list.
    EXPECT_TRUE(later.Created());
    EXPECT_EQ(later.state(), State::Closed);
    EXPECT_EQ(closed, (std::vector<bool>{true, true}));

    PrivacyPolicy linkAfterConsent;
    // After consent the link still raises the show event, but the notice ends up closed, not
    // checking the connection.
    linkAfterConsent.Show();
    EXPECT_EQ(linkAfterConsent.state(), State::Closed);
    EXPECT_EQ(shown, std::vector<bool>{true});
}

TEST_F(PrivacyPolicyTest, ClosingOrDroppingTheNoticeMidDownloadDropsTheRequest) {
    server.Serve("up.txt", "up");
    PointAt(server.HttpUrl("/stall?"), server.HttpUrl("/files/up.txt"));
    // With a limit this long the stalled request will not end by itself during the test, so the
    // outcome comes from dropping or closing the notice.
    PrivacyPolicy::requestOptions.timeoutSeconds = 60.0;
    {
        // Destroyed with its request possibly still open; the frames run for the second notice
        // would bring out a late answer to the dead one.
        PrivacyPolicy dropped;
        dropped.Show();
        RunFrames(2);
    }
    PrivacyPolicy closedEarly;
    closedEarly.Show();
    RunUntilNetwork([&] { return closedEarly.state() == State::Downloading; });
    closedEarly.Close();
    RunFrames(3);
    EXPECT_EQ(closedEarly.state(), State::Closed);
    // Closing early counts as acceptance too, even though the policy was never displayed.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("pelvarno"));
}

TEST(PrivacyPolicyParseTest, SplitsOnlyAtCrLfBlankLines) {
    // Separators are taken from left to right without overlap, so three CR LF pairs leave the
    // third at the head of the next paragraph. Text without a separator, the empty text included,
    // stays one paragraph, and a separator at either end yields an empty one there.
    const struct {
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"one paragraph", {"one paragraph"}}, {"", {""}},
        {"a\n\nb\r\rc", {"a\n\nb\r\rc"}},     {"a\r\n\r\nb", {"a", "b"}},
        {"a\r\n\r\n\r\nb", {"a", "\r\nb"}},   {"\r\n\r\na\r\n\r\n", {"", "a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrivacyPolicy::ParseData(c.text), c.paragraphs) << c.text;
    }
}

}  // namespace
