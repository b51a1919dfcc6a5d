/*
 * Exercises the rater's decision whether to ask for a review, and the configuration behind it.
 * Init starts from the shipped values and downloads a replacement; until that ends, the check
 * answers that the configuration is being downloaded. A download that passes validation takes
 * over, otherwise the shipped values stay in force. The check then goes through its reasons in a
 * fixed order and returns the first that applies, and ShowAppRater acts only when none does. The
 * controller's state is static, so a test that runs several rounds has to reset it between them.
 */
#include "services/rater/AppRaterController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DeviceInfo.h"
#include "rater/RaterFixture.h"
#include "services/parameters/ParameterManager.h"
#include "support/NamedCases.h"

namespace {

using rater::AppRaterController;
using rater::ConditionOperator;
using rater::RaterResult;
using rater::RaterShowResult;

TEST_F(RaterTest, AValidDownloadReplacesTheShippedValues) {
    Prepare(Json(downloaded));
    AppRaterController::Init();
    // No frame has run since Init, so the download cannot have been reported yet.
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"),
              RaterShowResult::ConfigBeingDownloaded);
    // The result is empty while the download runs and then true or false, so having a value means
    // finished, not successful.
    RunUntilNetwork([] { return AppRaterController::ConfigReceived().has_value(); });
    EXPECT_EQ(AppRaterController::ConfigReceived(), true);
    EXPECT_EQ(AppRaterController::ConfigValid(), true);
    EXPECT_EQ(AppRaterController::CurrentConfigName(), "downloaded");
    // This address differs from the shipped one, which proves that the values changed along with
    // the name.
    EXPECT_EQ(AppRaterController::ReviewUrl(), "https://circuit-seasons.example/review-2");
    EXPECT_EQ(AppRaterController::GetAnalyticsEventFor(RaterResult::High),
              (AppRaterController::AnalyticsEvent{"Rater", "High"}));
    // A result that has no analytics entry gives no event instead of an empty one.
    EXPECT_FALSE(AppRaterController::GetAnalyticsEventFor(RaterResult::NotShown).has_value());
}

// A download and the outcome it should have. Received and valid are separate: a body can arrive
// and be rejected, and if none arrives there is nothing to judge, so valid stays empty.
struct ConfigCase {
    const char* name;
    // Edits the downloadable values; the body is their JSON unless `body` is set.
    std::function<void(std::map<std::string, std::string>&)> edit;
    const char* body;
    std::optional<bool> received;
    std::optional<bool> valid;
    std::string error;
};

class RaterConfigTest : public RaterTest, public testing::WithParamInterface<ConfigCase> {};

TEST_P(RaterConfigTest, AnUnusableDownloadLeavesTheShippedValuesInForce) {
    const ConfigCase& c = GetParam();
    // A download must bring the conditions that the shipped values have, including one beyond the
    // usual set, as one of the cases shows by leaving it out.
    shipped["apprater_cond_extra_level"] = "3";  // a condition key of the build's own
    // Copied after the extra condition is added, so the download is complete until the case's own
    // edit spoils it.
    downloaded = shipped;
    // A different name makes it visible which of the two configurations is in force.
    downloaded["apprater_config_id"] = "downloaded";
    if (c.edit) {
        c.edit(downloaded);
    }
    Prepare(c.body != nullptr ? c.body : Json(downloaded));
    InitAndDownload();
    // The outcome is checked together with the values still in use, since a rejected download must
    // not replace some of them.
    EXPECT_EQ(AppRaterController::ConfigReceived(), c.received);
    EXPECT_EQ(AppRaterController::ConfigValid(), c.valid);
    EXPECT_EQ(AppRaterController::ConfigError(), c.error);
    EXPECT_EQ(AppRaterController::CurrentConfigName(), "shipped");
    EXPECT_EQ(AppRaterController::ReviewUrl(), "https://circuit-seasons.example/review");
    EXPECT_NE(AppRaterController::GetDebugString().find("Config name: shipped"), std::string::npos);
}

// A required key must be present and not empty, shipped conditions must not be lost, and an
// analytics value needs a bar between category and action. The body has to be a JSON object whose
// values are texts. These failures count as received but invalid, with an error naming the key
// where there is one. Bytes that are not UTF-8, here a lone 0xE9, count as not received, so there
// is neither a verdict nor an error text.
INSTANTIATE_TEST_SUITE_P(
    Downloads, RaterConfigTest,
    testing::Values(
        ConfigCase{"LacksTheReviewLink", [](auto& v) { v.erase("apprater_link"); }, nullptr, true,
                   false, "No required key in new config: apprater_link"},
        ConfigCase{"EmptyTrigger", [](auto& v) { v["apprater_trigger"] = ""; }, nullptr, true,
                   false, "No value for required key in new config: apprater_trigger"},
        ConfigCase{"LacksAShippedCondition", [](auto& v) { v.erase("apprater_cond_extra_level"); },
                   nullptr, true, false,
                   "No required key in new config: apprater_cond_extra_level"},
        ConfigCase{"AnalyticsWithoutBar",
                   [](auto& v) { v["apprater_analytics_later"] = "RaterLater"; }, nullptr, true,
                   false, "No category|action in new config: apprater_analytics_later"},
        ConfigCase{"NotJson", nullptr, "{\"apprater_config_id\": ", true, false,
                   "The new config is not a JSON object"},
        ConfigCase{"JsonArray", nullptr, "[\"apprater_config_id\"]", true, false,
                   "The new config is not a JSON object"},
        ConfigCase{"NumberValue", nullptr, R"({"apprater_config_id": 7})", true, false,
                   "Not a string in new config: apprater_config_id"},
        ConfigCase{"NotUtf8", nullptr, "{\"apprater_config_id\": \"caf\xE9\"}", false, std::nullopt,
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaterTest, AFailedDownloadLeavesTheShippedValuesAndTheCheckWorksWithThem) {
    // Different ways to get no usable body: error statuses, a server that never answers, an
    // oversized answer, a redirect to a local file and no address at all.
    const struct {
        const char* name;
        std::string url;
    } cases[] = {
        {"NotFound", server.HttpUrl("/files/none.json")},
        {"ServerError", server.HttpUrl("/status/500")},
        {"Stall", server.HttpUrl("/stall")},
        {"Huge", server.HttpUrl("/huge")},
        {"RedirectToFile", server.HttpUrl("/redirect?to=file:///etc/passwd")},
        {"NoAddress", ""},
    };
    for (const auto& c : cases) {
        // The controller outlives the round, so the previous result has to go before the next
        // download can be waited for.
        AppRaterController::Reset();
        shipped["apprater_config_url"] = c.url;
        Prepare("");
        // The parameters are loaded once and kept, so without this reset the previous round's
        // address would be used again.
        projectparams::ParameterManager::Reset();
        // Nine sessions are above the target, so the check can reach Ok. The getter is set in each
        // round because the controller has just been reset.
        AppRaterController::SetCondition("apprater_cond_gamesession", [] { return 9; });
        InitAndDownload();
        // False here means that nothing arrived, unlike the invalid bodies, which count as
        // received.
        EXPECT_EQ(AppRaterController::ConfigReceived(), false) << c.name;
        EXPECT_EQ(AppRaterController::CurrentConfigName(), "shipped") << c.name;
        // A failed download ends the waiting: the check goes on with the shipped values instead of
        // blocking the rater.
        EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"),
                  RaterShowResult::Ok)
            << c.name;
    }
}

// Everything in place for an Ok, then one or more reasons not to show.
struct ShowCase {
    const char* name;
    // Runs after the setup has made an Ok possible, so what it changes is the only reason to
    // refuse; null changes nothing.
    std::function<void()> arrange;
    std::string trigger;
    RaterShowResult expected;
};

// The game's session count behind the sessions condition (target 5).
int sessions = 5;

// Brings the controller to the point where the check would answer Ok: the configuration downloaded
// and both counters at their targets.
class RaterShowCheckTest : public RaterTest, public testing::WithParamInterface<ShowCase> {
protected:
    void SetUp() override {
        Prepare(Json(downloaded));
        InitAndDownload();
        // The controller keeps the getter, not a number, so a case can still change the count
        // after it is registered.
        AppRaterController::SetCondition("apprater_cond_gamesession", [] { return sessions; });
        AppRaterController::SetCondition("apprater_cond_game_counter", [] { return 2; });
        // The count is shared by the whole program, and this undoes what an earlier case left in
        // it.
        sessions = 5;
    }
};

TEST_P(RaterShowCheckTest, TheFirstReasonInOrderWins) {
    const ShowCase& c = GetParam();
    if (c.arrange) {
        c.arrange();
    }
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger(c.trigger), c.expected);
}

// Installs a complete configuration whose enabled value is "True", which is not one of the
// accepted spellings and so reads as false. The other keys are filled in so that validation does
// not reject it and the disabled flag alone decides. The line breaks inside the text fall between
// JSON tokens, where white space is allowed.
void Disable() {
    AppRaterController::SetConfig(R"({"apprater_config_id": "c", "apprater_trigger":
        "show_apprater_1", "apprater_enabled": "True", "apprater_config_url": "u",
        "apprater_link": "l", "apprater_cond_gamesession": "5", "apprater_cond_game_counter":
        "2", "apprater_cond_minimum_game_balance": "0", "apprater_cond_minimum_win_in_row":
        "0"})");
}
// Changes the reachability that the device reports, not the connection to the test's server, so
// the configuration already downloaded remains.
void Offline() {
    engine::DeviceInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
}

// The first cases give one reason at a time, the later ones several, to fix their order. Shown in
// this session comes before disabled, and disabled before a wrong trigger. Having rated comes
// before having skipped and being offline, and being offline before the conditions. With a target
// of five, four sessions fail and five pass.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RaterShowCheckTest,
    testing::Values(
        ShowCase{"AllFine", nullptr, "show_apprater_1", RaterShowResult::Ok},
        ShowCase{"AlreadyShown", [] { AppRaterController::ShowAppRater("show_apprater_1"); },
                 "show_apprater_1", RaterShowResult::AlreadyShown},
        ShowCase{"EnabledTrueWithCapitalDisables", Disable, "show_apprater_1",
                 RaterShowResult::IsNotEnabled},
        ShowCase{"OtherTrigger", nullptr, "show_apprater_2", RaterShowResult::InactiveTrigger},
        ShowCase{"Rated", [] { AppRaterController::SetRaterHasRatedFunc([] { return true; }); },
                 "show_apprater_1", RaterShowResult::AlreadyRated},
        ShowCase{"Skipped",
                 [] { AppRaterController::SetRaterHasSkippedTooMuchTimes([] { return true; }); },
                 "show_apprater_1", RaterShowResult::SkippedTooManyTimes},
        ShowCase{"WindowNotReady",
                 [] { AppRaterController::SetRaterWindowReadinessGetter([] { return false; }); },
                 "show_apprater_1", RaterShowResult::WindowNotReady},
        ShowCase{"Offline", Offline, "show_apprater_1", RaterShowResult::NoConnection},
        ShowCase{"FourSessionsOfFive", [] { sessions = 4; }, "show_apprater_1",
                 RaterShowResult::ConditionsNotSatisfied},
        ShowCase{"OfflineBeatsConditions",
                 [] {
                     // Both reasons hold at once, and the answer must name the connection.
                     sessions = 4;
                     Offline();
                 },
                 "show_apprater_1", RaterShowResult::NoConnection},
        ShowCase{"RatedBeatsSkippedAndOffline",
                 [] {
                     AppRaterController::SetRaterHasRatedFunc([] { return true; });
                     AppRaterController::SetRaterHasSkippedTooMuchTimes([] { return true; });
                     Offline();
                 },
                 "show_apprater_1", RaterShowResult::AlreadyRated},
        ShowCase{"DisabledBeatsOtherTrigger", Disable, "show_apprater_2",
                 RaterShowResult::IsNotEnabled},
        ShowCase{"ShownBeatsDisabled",
                 [] {
                     // The order matters: the rater has to be shown while it is still enabled,
                     // otherwise the call would be refused and the session not marked.
                     AppRaterController::ShowAppRater("show_apprater_1");
                     Disable();
                 },
                 "show_apprater_1", RaterShowResult::AlreadyShown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaterTest, ShowingMarksTheSessionRaisesTheEventThenLaunches) {
    Prepare(Json(downloaded));
    InitAndDownload();
    // The two callbacks write into one text, so a single comparison checks that both ran, once and
    // in the right order.
    std::string order;
    AppRaterController::RaterWillOpen.Add([&] { order += "event "; });
    AppRaterController::SetRaterLaunchAction([&] { order += "launch"; });
    // A refused trigger returns false and has no side effects: neither the event nor the launch
    // happens.
    EXPECT_FALSE(AppRaterController::ShowAppRater("show_apprater_2"));
    EXPECT_EQ(order, "");
    EXPECT_TRUE(AppRaterController::ShowAppRater("show_apprater_1"));
    EXPECT_EQ(order, "event launch");
    EXPECT_TRUE(AppRaterController::ShownInSession());
    // The first showing marked the session, so the same trigger is now refused.
    EXPECT_FALSE(AppRaterController::ShowAppRater("show_apprater_1"));
}

TEST_F(RaterTest, WhileTheDownloadRunsTheCheckWaitsForIt) {
    // The address accepts the request but does not answer, which keeps the download open for the
    // frames below.
    shipped["apprater_config_url"] = server.HttpUrl("/stall");
    Prepare("");
    AppRaterController::Init();
    RunFrames(5);
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"),
              RaterShowResult::ConfigBeingDownloaded);
    // ShowAppRater makes the same check, so a trigger during the download is refused, not queued
    // for later.
    EXPECT_FALSE(AppRaterController::ShowAppRater("show_apprater_1"));
    // The stalled request does end, without a configuration, and then the shipped values let the
    // rater through.
    RunUntilNetwork([] { return AppRaterController::ConfigReceived().has_value(); });
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::Ok);
}

TEST_F(RaterTest, TheConfigUrlOverrideIsDownloadedInstead) {
    // This body is no valid configuration, so if the usual address were used the name would stay
    // at the shipped one.
    Prepare("not used");
    server.Serve("override.json", Json(downloaded));
    // Has to be set before Init, which starts the download.
    AppRaterController::SetConfigUrlOverride(server.HttpUrl("/files/override.json"));
    InitAndDownload();
    EXPECT_EQ(AppRaterController::CurrentConfigName(), "downloaded");
}

// A numeric text becomes a number and "true" a bool. A word that is neither gives no target, and
// neither does a key missing from the configuration; a condition without a target is not
// satisfied, whatever its operator.
TEST_F(RaterTest, ConditionValuesBecomeTargetsByTheirForm) {
    shipped["apprater_cond_flag"] = "true";
    shipped["apprater_cond_word"] = "many";
    // Without an address the download counts as attempted and not received, and since nothing was
    // there to validate, the debug text has a dash for validity.
    shipped["apprater_config_url"] = "";
    Prepare("");
    AppRaterController::Init();
    AppRaterController::SetCondition("apprater_cond_gamesession", [] { return 5; });
    // The default operator works on bools as well: true is at least true, so this condition holds.
    AppRaterController::SetCondition("apprater_cond_flag", [] { return true; });
    AppRaterController::SetCondition("apprater_cond_word", [] { return 3; });
    // Uses LessThan to show that the missing target makes the condition false, not the comparison
    // with 3.
    AppRaterController::SetCondition(
        "apprater_cond_absent", [] { return 3; }, ConditionOperator::LessThan);
    const std::string text = AppRaterController::GetDebugString();
    // The four conditions set above are listed by key, not in the order they were set, with the
    // current value, operator, target and result.
    EXPECT_EQ(text,
              "Config download attempted: true\n"
              "Received config: false\n"
              "Config valid: -\n"
              "Config name: shipped\n"
              "Review url: https://circuit-seasons.example/review\n"
              "Condition count: 4\n"
              "Trigger: show_apprater_1\n"
              "apprater_cond_absent => 3 [LessThan] null = false\n"
              "apprater_cond_flag => true [GEqualThan] true = true\n"
              "apprater_cond_gamesession => 5 [GEqualThan] 5 = true\n"
              "apprater_cond_word => 3 [GEqualThan] null = false");
    // Two of the four conditions hold, which is not enough: a single unsatisfied one refuses the
    // rater.
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"),
              RaterShowResult::ConditionsNotSatisfied);
}

}  // namespace
