// The services' popups in the real window, clicked as a player clicks them: the privacy notice
// of the first launch with its policy fetched from the loopback server, the rating window on
// a return from a race, and the thank-you notice of a watched video.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenCapture.h"
#include "TestDisplay.h"
#include "app/LaunchOptions.h"
#include "app/ScriptedPlayer.h"
#include "app/WindowRun.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebOpener.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "menus/Loader.h"
#include "menus/PrivacyNotice.h"
#include "menus/SeasonSelectPane.h"
#include "services/ads/AdManager.h"
#include "services/info/PrivacyPolicy.h"
#include "setup/Global.h"
#include "support/LoopbackServer.h"

namespace service_popups_window_test {

using engine::Color;
using screen_capture::Click;
using Shot = screen_capture::ScreenCapture;

// The menus' panels: a dark blue-grey.
bool IsPanel(Color c) {
    // The spread limit keeps out saturated blues: (0.1, 0.15, 0.25) passes with a spread of 0.15,
    // while (0, 0, 0.5) fails with 0.5.
    return c.b > c.r && c.b > 0.15f && c.b < 0.55f &&
           std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.25f;
}
bool IsOrange(Color c) {
    return c.r > 0.85f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f;
}
// White text is just as blue, so the cap on red is what tells the link from it.
bool IsLinkBlue(Color c) {
    return c.b > 0.8f && c.r < 0.55f;
}
bool IsErrorRed(Color c) {
    return c.r > 0.7f && c.g < 0.55f && c.b < 0.5f;
}
bool IsText(Color c) {
    return std::min({c.r, c.g, c.b}) > 0.7f;
}
// The stars and the amount won: a warm gold.
bool IsGold(Color c) {
    // The range overlaps IsOrange: (0.9, 0.7, 0.2) passes both. A check therefore tells stars from
    // buttons by the rectangle it reads, not by colour alone.
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f;
}

engine::NetworkReachability Reachable() {
    return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// The game opened into its loader and menus, on a fresh data folder and the player's parameter
// file the test writes, with every frame one frame time of the game.
class ServicePopupsWindowTest : public testing::Test {
protected:
    // A skip leaves SetUp early and the test body does not run, but TearDown still does, with dir
    // empty.
    void SetUp() override {
        if (!test_display::Usable()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/cs-service-popups-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::AppPaths::SetDataDir(dir / "data");
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "config" / "circuit-seasons");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // Stands in for the browser: it keeps the last argument, the address, and reports success
        // without starting anything. It captures this fixture, so TearDown has to unset it.
        engine::WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        // The game goes first, while its data folder and the launcher still exist. The launcher
        // and requestOptions are static and would otherwise carry over into the next test.
        run.reset();
        engine::WebOpener::SetLauncher(nullptr);
        info::PrivacyPolicy::requestOptions = {};
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    // The player's parameter file: nothing reaches past this machine, ads as asked.
    void Parameters(std::map<std::string, std::string> values) {
        // emplace leaves a key that is already there, so the caller's values win over these
        // defaults: a test that passes ads_enabled as "true" keeps it. The tests write this file
        // before Open.
        values.emplace("apprater_config_url", "");
        values.emplace("info_privacy_policy_base_url", "");
        values.emplace("info_connection_check_url", "");
        values.emplace("ads_enabled", "false");
        std::ofstream(dir / "config" / "circuit-seasons" / "project-plugin-params.json")
            << nlohmann::json{{"parameters", values}}.dump();
    }
    // The privacy notice accepted on an earlier launch.
    void AcceptedBefore() {
        // Writes the same marker the accept button leaves, in the file under the data folder, and
        // closes the prefs again before the game is opened on that folder.
        engine::PlayerPrefs::Open(dir / "data" / engine::PlayerPrefs::kDefaultFileName);
        engine::PlayerPrefs::SetInt(info::PrivacyPolicy::kMarkerKey, 1);
        engine::PlayerPrefs::Close();
    }
    void Open() {
        app::WindowRun::Settings settings;
        settings.audio = false;
        run = std::make_unique<app::WindowRun>(app::LaunchOptions{}, settings);
        ASSERT_TRUE(run->Open()) << run->problem();
        // Online whatever this machine is, so the rater's show check is about the game.
        engine::DeviceInfo::SetReachabilitySource(&Reachable);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(run->Frame(kFrame));
        }
    }
    // Runs frames until the condition holds. It is checked before each frame and once more after
    // the last, so a condition that is already true costs no frame and one met by the final frame
    // still counts. A run that ends early gives false. The default 300 frames are 10 s of game
    // time.
    bool Until(const std::function<bool()>& condition, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            if (!run->Frame(kFrame)) {
                return false;
            }
        }
        return condition();
    }
    // An empty second word is dropped, so Holds("title") asks a one-word condition and
    // Holds("popup", "rater") a two-word one.
    static bool Holds(const std::string& a, const std::string& b = "") {
        return app::ScriptedPlayer::Holds(b.empty() ? std::vector<std::string>{a}
                                                    : std::vector<std::string>{a, b});
    }
    // Taking a capture advances the game by one frame. The picture lands in the test's folder and
    // goes with it in TearDown.
    Shot Capture(const std::string& name) {
        return screen_capture::CaptureNextFrame(
            run->render(), [this] { run->Frame(kFrame); }, dir, name);
    }

    static constexpr double kFrame = 1.0 / 30.0;
    // Stays empty until the temporary folder exists, which is how TearDown knows whether there is
    // anything to delete.
    std::filesystem::path dir;
    std::unique_ptr<app::WindowRun> run;
    // Addresses the game asked to open, in order, one entry per launch.
    std::vector<std::string> opened;
};

// Where the notice's controls are on the 1280 x 720 window.
constexpr int kLinkX = 440, kLinkY = 420;
constexpr int kAcceptX = 440, kAcceptY = 525;
// The middle of the square from (760, 385) to (790, 415) in which the arrow is looked for.
constexpr int kPageDownX = 775, kPageDownY = 400;

// One entry per paragraph. The test serves them joined and expects the same list back, and the
// text must wrap to more than ten lines to have a second page.
const std::vector<std::string> kPolicy = {
    "Privacy Policy",
    "Device identifiers. The game and its advertising partners read an identifier of your "
    "device to show ads that fit and to count how often they are shown.",
    "Analytics. We count launches, races and crashes to find faults and to learn which parts "
    "of the game are played.",
    "Social features. Leaderboards and achievements use the game service you sign in to; we "
    "do not see your password.",
    "Children. The game is not directed at children under 13.",
    "Changes. When this policy changes, the new version is published at the same address."};

struct NoticeCase {
    // Names both the test case and its capture file, so it must be unique and fit for a file name.
    const char* name;
    // The policy's base address and the connection check's on the loopback server.
    const char* base;
    const char* check;
    // The error line; empty: the policy shows.
    const char* error;
};

class PrivacyNoticeWindowTest : public ServicePopupsWindowTest,
                                public testing::WithParamInterface<NoticeCase> {};

TEST_P(PrivacyNoticeWindowTest, TheNoticeFetchesThePolicyOnItsLinkAndAcceptingItLetsTheGameOn) {
    const NoticeCase& c = GetParam();
    LoopbackServer& server = LoopbackServer::Shared();
    std::string text;
    for (const std::string& paragraph : kPolicy) {
        // Paragraphs are parted by an empty line with CRLF endings, and nothing precedes the first
        // one.
        text += (text.empty() ? "" : "\r\n\r\n") + paragraph;
    }
    server.Serve("privacy_policy.txt", text);
    server.Serve("up.txt", "up");
    Parameters({{"info_privacy_policy_base_url", server.HttpUrl(c.base)},
                {"info_connection_check_url", server.HttpUrl(c.check)}});
    // A stalled download ends at this budget.
    info::PrivacyPolicy::requestOptions.timeoutSeconds = 0.5;
    Open();
    ASSERT_TRUE(Until([] { return Holds("popup", "privacy"); }, 30));
    Frames(10);

    const Shot notice = Capture("privacy-notice.png");
    // The rectangles below are in pixels of a 1280-wide window, so another width would make them
    // read the wrong places.
    ASSERT_EQ(notice.image.width(), 1280);
    // Filled areas must pass almost entirely: here over 11680 of 730 x 20 = 14600 pixels. Text
    // limits are far lower, since letters cover little of their rectangle.
    EXPECT_GT(notice.Share(70, 360, 800, 380, IsPanel), 0.8) << "the box";
    EXPECT_GT(notice.Share(90, 195, 700, 350, IsText), 0.05) << "the consent text";
    EXPECT_GT(notice.Share(370, 405, 510, 435, IsLinkBlue), 0.1) << "the link";
    EXPECT_GT(notice.Share(340, 505, 380, 545, IsOrange), 0.8) << "the accept button";
    EXPECT_GT(notice.Share(230, 585, 400, 592, IsOrange), 0.8) << "the bar, still in view";
    EXPECT_FALSE(menus::Loader::loaderDone) << "the game waits for the notice";

    // Click only queues the events; the game sees them in the frames Until runs next.
    Click(kLinkX, kLinkY);
    const menus::PrivacyNotice& view = *menus::Loader::instance->privacyPolicy;
    // Either outcome ends the wait, so a policy that fails unexpectedly is reported by the checks
    // below and not as a timeout.
    ASSERT_TRUE(Until(
        [&] {
            const auto state = view.policy()->state();
            return state == info::PrivacyPolicy::State::PolicyShown ||
                   state == info::PrivacyPolicy::State::Failed;
        },
        600));
    Frames(2);
    const Shot answer = Capture(std::string("privacy-") + c.name + ".png");
    EXPECT_LT(answer.Share(370, 405, 510, 435, IsLinkBlue), 0.01) << "the link has gone";
    if (*c.error == '\0') {
        EXPECT_EQ(view.policy()->paragraphs(), kPolicy);
        ASSERT_GT(view.lines().size(), 10u);
        EXPECT_EQ(view.lines()[0], "Privacy Policy");
        EXPECT_EQ(view.lines()[1], "");
        // rfind with position 0 can match only at the start, so this is a "starts with" test; the
        // rest of the line depends on the wrapping.
        EXPECT_EQ(view.lines()[2].rfind("Device identifiers.", 0), 0u) << view.lines()[2];
        EXPECT_GT(answer.Share(85, 180, 700, 460, IsText), 0.03) << "the policy's lines";
        EXPECT_GT(answer.Share(760, 385, 790, 415, IsText), 0.1) << "the page-down arrow";
        Click(kPageDownX, kPageDownY);
        Frames(2);
        // Lines count from 0 and a page holds ten, so the second page starts at 10.
        EXPECT_EQ(view.firstLine(), 10);
        const Shot next = Capture("privacy-page2.png");
        EXPECT_GT(next.Share(85, 180, 700, 460, IsText), 0.01) << "the next page's lines";
    } else {
        EXPECT_EQ(view.policy()->errorText(), c.error);
        EXPECT_GT(answer.Share(300, 285, 580, 315, IsErrorRed), 0.05) << "the error line";
        // Stops at y 260, above the error line's rectangle, which starts at 285.
        EXPECT_LT(answer.Share(90, 195, 700, 260, IsText), 0.01) << "no consent text";
    }
    EXPECT_GT(answer.Share(340, 505, 380, 545, IsOrange), 0.8) << "accept stays usable";

    // Both branches come here: accepting must lead to the title even when the policy could not be
    // fetched.
    Click(kAcceptX, kAcceptY);
    EXPECT_TRUE(Until([] { return Holds("title"); }, 120));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(info::PrivacyPolicy::kMarkerKey), 1);
    EXPECT_TRUE(menus::Loader::instance->privacyClosed);
}

// NoConnection keeps the good policy address and fails only the check, so its message has to come
// from the check. Missing and Stalls pass the check and fail on the policy itself.
INSTANTIATE_TEST_SUITE_P(
    Policies, PrivacyNoticeWindowTest,
    testing::Values(NoticeCase{"Policy", "/files", "/files/up.txt", ""},
                    NoticeCase{"Missing", "/status/404", "/files/up.txt",
                               "Unexpected error occurred."},
                    NoticeCase{"Stalls", "/stall?", "/files/up.txt", "Unexpected error occurred."},
                    NoticeCase{"NoConnection", "/files", "/status/503", "No internet connection."}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// Where the rating window's stars and "later" are.
constexpr int kStarY = 375;
// Stars are 110 pixels apart, counted from 1: the first is at x 420, the fifth at 860.
int StarX(int stars) {
    return 420 + 110 * (stars - 1);
}
constexpr int kLaterX = 640, kLaterY = 490;

struct AnswerCase {
    const char* name;
    int stars;  // 0: later
    bool rated;
    bool reviewOpened;
};

class RaterWindowTest : public ServicePopupsWindowTest,
                        public testing::WithParamInterface<AnswerCase> {
protected:
    // The menus entered again, as a race's end enters them.
    void ReturnFromARace() {
        // The flag is set before the scene loads, so the menus find it when they start.
        menus::SeasonSelectPane::backFromGame = true;
        engine::SceneManager::LoadScene("Main");
        Frames(3);
    }
};

TEST_P(RaterWindowTest, AReturnFromARaceAsksForARatingOnceAndTheAnswerIsKept) {
    const AnswerCase& c = GetParam();
    // With both conditions at 1, the first session and a single return are enough for the window
    // to show.
    Parameters({{"apprater_cond_gamesession", "1"},
                {"apprater_cond_game_counter", "1"},
                {"apprater_link", "https://127.0.0.1/review"}});
    AcceptedBefore();
    Open();
    ASSERT_TRUE(Until([] { return Holds("title"); }, 200));
    EXPECT_FALSE(Holds("popup", "rater")) << "no race played yet";

    ReturnFromARace();
    ASSERT_TRUE(Until([] { return Holds("popup", "rater"); }, 30));
    Frames(10);
    const Shot window = Capture("rater.png");
    EXPECT_GT(window.Share(300, 240, 980, 260, IsPanel), 0.8) << "the box";
    for (int stars = 1; stars <= 5; ++stars) {
        // Samples the 12 x 12 pixels around the star's centre, the same point a click on it uses.
        EXPECT_GT(window.Share(StarX(stars) - 6, kStarY - 6, StarX(stars) + 6, kStarY + 6, IsGold),
                  0.8)
            << stars;
    }
    EXPECT_GT(window.Share(540, 465, 740, 475, IsPanel), 0.8) << "the later button";

    if (c.stars > 0) {
        Click(StarX(c.stars), kStarY);
    } else {
        Click(kLaterX, kLaterY);
    }
    Frames(2);
    EXPECT_FALSE(Holds("popup", "rater"));
    // Two stars count as rated although no review page opens; only "later" leaves Rater at 0 and
    // adds a skip.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Rater"), c.rated ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RaterSkips"), c.rated ? 0 : 1);
    // Comparing the whole list also catches a page opened twice.
    EXPECT_EQ(opened, c.reviewOpened ? std::vector<std::string>{"https://127.0.0.1/review"}
                                     : std::vector<std::string>{});

    // Once a run of the game at most.
    ReturnFromARace();
    // As long as the first window was given to appear, so its absence means something.
    Frames(30);
    EXPECT_FALSE(Holds("popup", "rater"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RaterWindowTest,
    testing::Values(AnswerCase{"FiveStars", 5, true, true}, AnswerCase{"FourStars", 4, true, true},
                    AnswerCase{"TwoStars", 2, true, false}, AnswerCase{"Later", 0, false, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ServicePopupsWindowTest, TheRaterWaitsForItsConditions) {
    // Three sessions are asked for; this is the first.
    Parameters({{"apprater_cond_gamesession", "3"}, {"apprater_cond_game_counter", "1"}});
    AcceptedBefore();
    Open();
    ASSERT_TRUE(Until([] { return Holds("title"); }, 200));
    // The steps of ReturnFromARace, which belongs to the rater fixture and cannot be called here.
    menus::SeasonSelectPane::backFromGame = true;
    engine::SceneManager::LoadScene("Main");
    Frames(30);
    EXPECT_FALSE(Holds("popup", "rater"));
}

TEST_F(ServicePopupsWindowTest, AVideoWatchedInTheMenusPaysThroughTheThankYouNotice) {
    Parameters({{"ads_enabled", "true"}});
    AcceptedBefore();
    Open();
    ASSERT_TRUE(Until([] { return Holds("title"); }, 400));
    const int gold = setup::Global::goldCount;
    // The offer's video has been watched to its end.
    ads::AdManager& manager = *ads::AdManager::Instance();
    // No ad plays: the flag puts the manager in the state of a running video, and the call then
    // reports it closed after a full watch.
    manager.playingVideo = true;
    manager.OnVideoClosed(true);
    ASSERT_TRUE(Until([] { return Holds("popup", "thanks"); }, 10));
    Frames(5);
    const Shot thanks = Capture("thanks.png");
    EXPECT_GT(thanks.Share(420, 220, 860, 235, IsPanel), 0.8) << "the box";
    EXPECT_GT(thanks.Share(560, 335, 580, 355, IsGold), 0.6) << "the coin";
    EXPECT_GT(thanks.Share(620, 330, 720, 370, IsGold), 0.1) << "the amount";
    // Checked before the notice is clicked away, so the reward is paid by the time the notice
    // shows, and only once.
    EXPECT_EQ(setup::Global::goldCount, gold + ads::AdManager::kReward);
    Click(640, 450);
    Frames(2);
    EXPECT_FALSE(Holds("popup", "thanks"));
}

}  // namespace service_popups_window_test
