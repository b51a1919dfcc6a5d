// The channel's calls through MyAdsManager on the desktop's house ads, and without any SDK.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebOpener.h"

namespace {

using sdk::MyAdID;
using sdk::MyAdsManager;

// The house ads get a review address here because the command test expects exactly that address to
// be opened.
class ChannelSdkTest : public AdsTest {
protected:
    ChannelSdkTest() : AdsTest(true, "https://circuit-seasons.example/review") {}
};

TEST_F(ChannelSdkTest, AnInterstitialWaitsItsDelayInRealTimeAndClosesOnTheMainThread) {
    int closed = 0;
    std::thread::id closedOn;
    // With the scale at zero no game time passes, so the ad can only open if its delay counts real
    // time.
    engine::Time::SetTimeScale(0.0f);  // a paused race
    MyAdsManager::ShowInsertAd(MyAdID::InsertAd_121, 1.0f, [&] {
        ++closed;
        closedOn = std::this_thread::get_id();
    });
    // At 60 frames a second this is 54 frames, short of the one-second delay; the 12 frames of the
    // next wait bring the total to 66 and pass it.
    RunRealSeconds(0.9);
    EXPECT_FALSE(screen().isOpen());
    RunRealSeconds(0.2);
    ASSERT_TRUE(screen().isOpen());
    EXPECT_EQ(screen().format(), sdk::AdFormat::Interstitial);

    // A second ad while one is up is not shown; its close action still comes.
    int second = 0;
    // Even a zero delay goes through a frame before the ad is tried, hence the frame run ahead of
    // the pump that delivers the close action.
    MyAdsManager::ShowInsertAd(MyAdID::InsertAd_162, 0.0f, [&second] { ++second; });
    RunFrames(1);  // its turn comes
    Pump();
    EXPECT_EQ(second, 1);

    RunRealSeconds(2.0);
    screen().Close();
    // Closing the screen does not run the action by itself. The pump's flush and frame deliver it,
    // and the recorded thread id shows that it ran on the thread driving the frames.
    EXPECT_EQ(closed, 0);
    Pump();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closedOn, std::this_thread::get_id());
}

TEST_F(ChannelSdkTest, AVideoPaysOnlyWhenWatchedToItsEnd) {
    int paid = 0;
    MyAdsManager::ShowAVideo(MyAdID::Video_53, [&paid] { ++paid; });
    ASSERT_TRUE(screen().isOpen());
    // These 294 frames leave the countdown running; 12 more, 5.1 s in all, see it finished and the
    // reward earned.
    RunRealSeconds(4.9);
    EXPECT_FALSE(screen().closable()) << "the close button waits for the countdown";
    RunRealSeconds(0.2);
    EXPECT_TRUE(screen().earned());
    screen().Close();
    Pump();
    EXPECT_EQ(paid, 1);

    MyAdsManager::ShowAVideo(MyAdID::Video_53, [&paid] { ++paid; });
    RunRealSeconds(2.5);
    // After 150 frames the video is not yet earned, but escape still closes it. Two frames are
    // pumped so that a payment arriving late would be counted.
    screen().EscapeButtonAction();
    ASSERT_FALSE(screen().isOpen());
    Pump(2);
    EXPECT_EQ(paid, 1) << "left early, nothing is paid";
}

TEST_F(ChannelSdkTest, TheReviewQueryAndCommandAndSignIn) {
    EXPECT_EQ(MyAdsManager::QueryFirst("310"), "1");
    EXPECT_EQ(MyAdsManager::QueryFirst("999"), "0");
    std::vector<std::string> opened;
    engine::WebOpener::SetLauncher([&opened](const std::vector<std::string>& argv) {
        // Recording the last argument captures the address without starting a browser.
        opened.push_back(argv.back());
        return true;
    });
    MyAdsManager::Command("907");
    EXPECT_EQ(opened, std::vector<std::string>{"https://circuit-seasons.example/review"});

    int answers = 0;
    // Starting from true makes a negative answer distinguishable from no answer at all.
    bool signedIn = true;
    MyAdsManager::SignIn([&](bool answer) {
        ++answers;
        signedIn = answer;
    });
    EXPECT_EQ(answers, 0) << "the answer comes from the SDK's thread";
    Pump();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(signedIn);
}

TEST_F(ChannelSdkTest, WithoutAnSdkNothingShowsAndEveryAnswerComesAtOnce) {
    // The fixture still owns the house ads; only the manager's link to them is removed.
    MyAdsManager::Install(nullptr);
    bool closed = false;
    bool paid = false;
    bool signedIn = true;
    MyAdsManager::ShowInsertAd(MyAdID::InsertAd_162, 2.0f, [&closed] { closed = true; });
    MyAdsManager::ShowAVideo(MyAdID::Video_53, [&paid] { paid = true; });
    MyAdsManager::SignIn([&signedIn](bool answer) { signedIn = answer; });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(MyAdsManager::QueryFirst("310"), "0");
    // Six seconds outlast the video's countdown, so a reward that was merely delayed would show up
    // here.
    RunRealSeconds(6.0);
    EXPECT_FALSE(paid);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<sdk::HouseAdScreen>(true), nullptr);
}

}  // namespace
