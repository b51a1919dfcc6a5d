// The desktop's house ads in a real window, over a race: the interstitial with its close
// button after 2 s and a mouse click that closes it, and the rewarded video's countdown.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ScreenCapture.h"
#include "TestDisplay.h"
#include "app/LaunchOptions.h"
#include "app/WindowRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/MyAdsManager.h"
#include "setup/TrackInfo.h"

namespace house_ad_window_test {

using engine::Color;

using screen_capture::Click;
using Shot = screen_capture::ScreenCapture;

// The blue has a lower bound too, so a plain black or undrawn area does not count as backdrop:
// (0.05, 0.07, 0.12) passes, (0, 0, 0) does not.
bool IsBackdrop(Color c) {
    return c.r < 0.12f && c.g < 0.14f && c.b > 0.08f && c.b < 0.2f;
}
bool IsGold(Color c) {
    return c.r > 0.85f && c.g > 0.65f && c.g < 0.9f && c.b < 0.3f;
}
// Green under 0.4 keeps this apart from the gold, which needs more than 0.65.
bool IsCloseRed(Color c) {
    return c.r > 0.8f && c.g < 0.4f && c.b < 0.35f;
}
// One strong channel is enough, so a saturated blue such as (0.2, 0.4, 0.8) counts as bright.
bool IsBright(Color c) {
    return std::max({c.r, c.g, c.b}) > 0.45f;
}
// The weakest channel decides, so gold, with its low blue, is not taken for white.
bool IsWhite(Color c) {
    return std::min({c.r, c.g, c.b}) > 0.85f;
}

// Opens a real game window on a Monza race without opponents, its data in a temporary folder. The
// tests step it by a fixed frame time, so waits are frame counts, and judge the ads by the share
// of matching pixels in screen rectangles.
class HouseAdWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!test_display::Usable()) {
            // The skip leaves SetUp at once, but TearDown still runs; run is then null and dir
            // empty, so it has nothing to undo.
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        char pattern[] = "/tmp/cs-house-ads-XXXXXX";
        // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable
        // array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::AppPaths::SetDataDir(dir);
        // A race named on the command line; without one the window opens into the menus.
        app::LaunchOptions options;
        options.track = setup::TrackInfo::Track::Monza;
        options.opponents = 0;
        app::WindowRun::Settings settings;
        settings.audio = false;
        run = std::make_unique<app::WindowRun>(options, settings);
        ASSERT_TRUE(run->Open()) << run->problem();
        Frames(10);
    }
    void TearDown() override {
        // The window goes before the folder that holds its data.
        run.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(run->Frame(kFrame));
        }
    }
    // Taking a picture runs the game as well, so captures add to the time an ad has been up.
    Shot Capture(const std::string& name) {
        return screen_capture::CaptureNextFrame(
            run->render(), [this] { run->Frame(kFrame); }, dir, name);
    }

    // Thirty frames make one second: Frames(60) is 2 s.
    static constexpr double kFrame = 1.0 / 30.0;
    std::filesystem::path dir;
    std::unique_ptr<app::WindowRun> run;
};

TEST_F(HouseAdWindowTest, TheInterstitialCoversTheRaceAndItsCloseButtonComesAfterTwoSeconds) {
    sdk::MyAdsManager::ShowInsertAd(sdk::MyAdID::InsertAd_121, 0.0f);
    Frames(3);
    ASSERT_TRUE(sdk::HouseAdScreen::Get().isOpen());
    const Shot early = Capture("interstitial-early.png");
    // The rectangles and click points below are pixels of a window 1280 wide.
    ASSERT_EQ(early.image.width(), 1280);
    // The dark backdrop at the sides, the gold frame round the season's picture, its sky.
    EXPECT_GT(early.Share(20, 200, 280, 500, IsBackdrop), 0.95);
    EXPECT_GT(early.Share(312, 200, 319, 450, IsGold), 0.8);
    EXPECT_GT(early.Share(340, 150, 940, 200, IsBright), 0.9) << "the season's sky";
    EXPECT_GT(early.Share(440, 45, 840, 90, IsWhite), 0.02) << "the title";
    EXPECT_LT(early.Share(1160, 25, 1260, 60, IsCloseRed), 0.05) << "no close button yet";

    // With the frames already run this passes the 2 s mark.
    Frames(60);
    const Shot closable = Capture("interstitial-closable.png");
    EXPECT_GT(closable.Share(1165, 28, 1250, 58, IsCloseRed), 0.5);
    // The middle of the rectangle just checked: (1165 + 1250) / 2 is about 1208 and (28 + 58) / 2
    // is 43.
    Click(1208, 43);
    Frames(2);
    EXPECT_FALSE(sdk::HouseAdScreen::Get().isOpen());
    const Shot after = Capture("after-interstitial.png");
    EXPECT_LT(after.Share(312, 200, 319, 450, IsGold), 0.2) << "the race shows again";
}

TEST_F(HouseAdWindowTest, TheRewardedVideoCountsDownBeforeItCanBeClosed) {
    bool paid = false;
    sdk::MyAdsManager::ShowAVideo(sdk::MyAdID::Video_53, [&paid] { paid = true; });
    Frames(30);
    const Shot counting = Capture("video-counting.png");
    // Thin letters cover little of their rectangle, hence the low share.
    EXPECT_GT(counting.Share(500, 660, 780, 690, IsGold), 0.02) << "the countdown line";
    EXPECT_LT(counting.Share(1160, 25, 1260, 60, IsCloseRed), 0.05);
    // About 5.3 s in all since the video was asked for.
    Frames(130);
    const Shot done = Capture("video-done.png");
    EXPECT_GT(done.Share(1165, 28, 1250, 58, IsCloseRed), 0.5);
    Click(1208, 43);
    // The reward may arrive some frames after the click, so this waits up to 2 s and stops as soon
    // as it is paid.
    for (int i = 0; i < 60 && !paid; ++i) {
        Frames(1);
    }
    EXPECT_TRUE(paid);
    Frames(2);  // the click's release goes to the window too
}

TEST_F(HouseAdWindowTest, PausingTheRaceBringsTheChannelsInterstitialASecondLater) {
    for (int i = 0; i < 300 && !race::GameController::instance->raceStarted; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(race::GameController::instance->raceStarted);
    // The pause button.
    hud::UIControl::instance->MenuAction();
    Frames(1);
    ASSERT_TRUE(hud::UIControl::instance->exitOverlay->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // 25 frames since the pause, about 0.83 s, so the ad is not due yet; the 8 below make 33, or
    // 1.1 s.
    Frames(24);
    EXPECT_FALSE(sdk::HouseAdScreen::Get().isOpen());
    Frames(8);
    EXPECT_TRUE(sdk::HouseAdScreen::Get().isOpen()) << "1 s of real time with the clock stopped";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the race stays paused under the ad";
}

}  // namespace house_ad_window_test
