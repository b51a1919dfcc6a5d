/*
 * Drives the game's rater through a player's choices: later, a low rating, a high rating and the
 * return from the review page. Start serves the downloadable settings, installs recorders for
 * launched programs and analytics, and initializes the rater, after which the tests call its
 * actions and compare the stored preferences, the recorded reports and the trigger result.
 * Preferences and edits to the downloaded settings that Init should see must be in place before
 * Start.
 */
#include "services/rater/StandardRater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebOpener.h"
#include "rater/RaterFixture.h"
#include "support/NamedCases.h"

namespace {

using engine::PlayerPrefs;
using rater::AppRaterController;
using rater::RaterResult;
using rater::RaterShowResult;
using rater::StandardRater;

// The game's rater over downloaded settings, with the analytics reports and the programs the
// review link would start recorded.
class StandardRaterTest : public RaterTest {
protected:
    // Serializes the downloaded map at once, so later changes to it have no effect on the served
    // file. The launcher and the analytics action are set before Init, so nothing is missed by the
    // recorders. The wait is skipped for a player who has rated, since no download would ever meet
    // its condition.
    StandardRater& Start(const std::string& neverShowAfter = "") {
        if (!neverShowAfter.empty()) {
            downloaded["apprater_not_now_never_show"] = neverShowAfter;
        }
        Prepare(Json(downloaded));
        // Returning true reports a successful launch while no program is started.
        engine::WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        StandardRater& rater = *StandardRater::Instance();
        rater.SetAnalyticsAction([this](const std::string& category, const std::string& action) {
            reports.push_back(category + "|" + action);
        });
        rater.Init();
        if (!rater.HasRatedAlready()) {  // a player who rated downloads nothing
            RunUntilNetwork([] { return AppRaterController::ConfigReceived().has_value(); });
        }
        return rater;
    }

    // One entry per report, as category and action joined by a bar, such as "Rater|Low".
    std::vector<std::string> reports;
    std::vector<std::vector<std::string>> launched;
};

struct SkipCase {
    const char* name;
    const char* neverShowAfter;  // "" = key absent
    int latersToSwitchOff;       // 0 = never
};

// StandardRaterTest is a plain fixture, so the parameter comes in through WithParamInterface.
class StandardRaterSkipTest : public StandardRaterTest,
                              public testing::WithParamInterface<SkipCase> {};

// With "3", the first two laters store 1 and 2 in RaterSkips, the third stores -1, and the fourth
// and fifth leave it at -1. With "0", no key or a word in place of a number there is no limit, and
// the stored count stays 0.
TEST_P(StandardRaterSkipTest, LaterSwitchesTheRaterOffAtTheConfiguredCount) {
    const SkipCase& c = GetParam();
    StandardRater& rater = Start(c.neverShowAfter);
    for (int later = 1; later <= 5; ++later) {
        rater.NoAction();
        const bool off = c.latersToSwitchOff > 0 && later >= c.latersToSwitchOff;
        EXPECT_EQ(rater.HasSkippedTooMuchTimes(), off) << later;
        EXPECT_EQ(PlayerPrefs::GetInt("RaterSkips"),
                  off ? -1 : (c.latersToSwitchOff > 0 ? later : 0))
            << later;
    }
    // No session or game has been counted, so the conditions fail in each case. Where the limit
    // was reached, it must be reported ahead of them.
    EXPECT_EQ(rater.GetDebugResultForTrigger("show_apprater_1"),
              c.latersToSwitchOff > 0 ? RaterShowResult::SkippedTooManyTimes
                                      : RaterShowResult::ConditionsNotSatisfied);
    EXPECT_EQ(rater.result, RaterResult::Later);
    // Each later is reported, including those made after the rater was switched off.
    EXPECT_EQ(reports, std::vector<std::string>(5, "Rater|Later"));
}

INSTANTIATE_TEST_SUITE_P(Counts, StandardRaterSkipTest,
                         testing::Values(SkipCase{"Three", "3", 3}, SkipCase{"One", "1", 1},
                                         SkipCase{"Zero", "0", 0}, SkipCase{"Absent", "", 0},
                                         SkipCase{"NotANumber", "three", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandardRaterTest, ALowRatingIsStoredAndStopsTheRater) {
    StandardRater& rater = Start();
    rater.LowAction();
    EXPECT_TRUE(rater.HasRatedAlready());
    EXPECT_EQ(PlayerPrefs::GetInt("Rater"), 1);
    EXPECT_EQ(rater.GetDebugResultForTrigger("show_apprater_1"), RaterShowResult::AlreadyRated);
    // The report comes from the apprater_analytics_1-3 setting.
    EXPECT_EQ(reports, (std::vector<std::string>{"Rater|Low"}));
    EXPECT_TRUE(launched.empty());
}

TEST_F(StandardRaterTest, AHighRatingOpensTheReviewPageAndReportsTheReturnOnce) {
    StandardRater& rater = Start();
    rater.HighAction();
    EXPECT_EQ(PlayerPrefs::GetInt("Rater"), 1);
    ASSERT_EQ(launched.size(), 1u);
    // The address ending in review-2 exists just in the downloaded settings, so this also shows
    // that they replaced the shipped ones.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://circuit-seasons.example/review-2"}));
    // Losing and regaining focus stands for the visit to the review page. The second gain has no
    // visit before it and must not add another "Rater|Back".
    rater.OnApplicationFocus(false);
    rater.OnApplicationFocus(true);
    rater.OnApplicationFocus(true);
    // The setting for a high rating is "Rater|High|extra"; its third part does not reach the
    // report.
    EXPECT_EQ(reports, (std::vector<std::string>{"Rater|High", "Rater|Back"}));
    EXPECT_EQ(rater.result, RaterResult::CameBackAfterHigh);
}

TEST_F(StandardRaterTest, AnUnsafeReviewLinkIsNotOpened) {
    downloaded["apprater_link"] = "file:///etc/passwd";
    StandardRater& rater = Start();
    rater.HighAction();
    EXPECT_TRUE(launched.empty());
    // The rating is stored even though no page was opened.
    EXPECT_TRUE(rater.HasRatedAlready());
}

TEST_F(StandardRaterTest, AStoredRatingSkipsTheDownload) {
    // Stored before Start, because Init decides from it whether to download.
    PlayerPrefs::SetInt("Rater", 1);
    StandardRater& rater = Start();
    EXPECT_TRUE(rater.HasRatedAlready());
    EXPECT_FALSE(AppRaterController::ConfigReceived().has_value());
    EXPECT_EQ(AppRaterController::CurrentConfigName(), "shipped");
    EXPECT_EQ(rater.GetDebugResultForTrigger("show_apprater_1"), RaterShowResult::AlreadyRated);
}

TEST_F(StandardRaterTest, TheGamesRaterCountsSessionsAndGamesAndAsksForItsWindow) {
    PlayerPrefs::SetInt("SessionCount", 4);
    StandardRater& rater = Start();
    int windows = 0;
    StandardRater::ShowWindowEvent.Add([&] { ++windows; });
    // Two games meet the required game count of 2, which leaves the session count as the one unmet
    // condition.
    rater.IncrementGameCount();
    rater.IncrementGameCount();
    EXPECT_FALSE(rater.CanShow("show_apprater_1"));  // 4 sessions of 5
    rater.IncrementSessionCount();
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 5);
    EXPECT_TRUE(rater.CanShow("show_apprater_1"));
    EXPECT_TRUE(rater.Show());
    EXPECT_EQ(windows, 1);
    // Nothing was counted between the two calls, so a successful Show cannot simply be repeated.
    EXPECT_FALSE(rater.Show());
    EXPECT_EQ(engine::GameObject::Find("StandardRater"), &rater.gameObject());
}

TEST_F(StandardRaterTest, TheDebugTextEndsWithTheSkips) {
    StandardRater& rater = Start("3");
    rater.NoAction();
    const std::string text = rater.GetDebugString();
    // Looks at the text after the last line break, so the lines before it are free to change.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Skips to disable: 1/3");
    rater.NoAction();
    // The third later reaches the limit, and the count in the text gives way to "Disabled" with
    // the limit in brackets.
    rater.NoAction();
    EXPECT_TRUE(rater.GetDebugString().ends_with("Skips to disable: Disabled (3)"));
}

}  // namespace
