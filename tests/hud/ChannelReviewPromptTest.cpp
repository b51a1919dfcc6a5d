// The channel's review prompt after a won race: once per run of the app, never after it was
// closed in that run, again after the next start and win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebOpener.h"
#include "hud/ChannelReviewPrompt.h"
#include "hud/ResultScreens.h"
#include "hud/TimeData.h"
#include "hud/haoping.h"
#include "sdk/HouseAds.h"
#include "sdk/MyAdsManager.h"
#include "sdk/SdkInitHook.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using engine::PlayerPrefs;
using hud::ChannelReviewPrompt;

// Each test gets a preference store in its own temporary folder and a channel installed as the ads
// manager. StartApp and WinRace then play the two events the prompt depends on, in whatever order
// the test needs.
class ChannelReviewPromptTest : public EngineTest {
protected:
    ChannelReviewPromptTest() {
        PlayerPrefs::Open(folder / "prefs.db");
        sdk::MyAdsManager::Install(&channel);
        engine::GameObject::Create("TimeData")->AddComponent<hud::TimeData>();
        RunFrames(1);
    }
    ~ChannelReviewPromptTest() override {
        // The manager was given the address of a member, so it is taken out before that member is
        // destroyed.
        sdk::MyAdsManager::Install(nullptr);
        PlayerPrefs::Close();
    }
    // A new run of the app: the channel's start hook.
    void StartApp() {
        // The store stays open between calls, so a second start sees the keys that the first run
        // left behind.
        engine::GameObject::Create("SdkInitHook")->AddComponent<sdk::SdkInitHook>();
        channel.Flush();
        RunFrames(1);
    }
    // A won race's results screen.
    bool WinRace() {
        engine::GameObject* hooks = hud::ResultScreens::BuildWinHooks(nullptr, 0);
        hooks->SetActive(true);
        RunFrames(1);
        // Kept so that a test can go on checking the panel after the race; the next win replaces
        // it with the new screen's panel.
        shown = hooks->GetComponentInChildren<ChannelReviewPrompt>(true)->Haoping;
        return shown->activeSelf();
    }

    TempFolder folder;
    sdk::HouseAds channel{"https://circuit-seasons.example/review", true};
    engine::Ref<engine::GameObject> shown;
};

TEST_F(ChannelReviewPromptTest, OncePerRunAfterAWinAndNeverAgainOnceClosedInThatRun) {
    StartApp();
    ASSERT_TRUE(WinRace());
    EXPECT_FALSE(PlayerPrefs::HasKey(ChannelReviewPrompt::kWonKey)) << "showing takes the win";
    ChannelReviewPrompt* prompt = ChannelReviewPrompt::registered.get();
    ASSERT_NE(prompt, nullptr);
    // Its close button comes 2 s of real time later.
    auto* companion = shown->GetComponent<hud::haoping>();
    EXPECT_FALSE(companion->Close->activeSelf());
    // 125 frames of 1/60 s are about 2.08 s, just past the delay.
    RunFrames(125);
    EXPECT_TRUE(companion->Close->activeSelf());
    prompt->CLoseHaoping();
    EXPECT_FALSE(shown->activeSelf());
    // This win builds a new results screen with its own prompt, so the closing has to be
    // remembered outside the object that was closed.
    EXPECT_FALSE(WinRace()) << "closed in this run";

    StartApp();
    EXPECT_TRUE(WinRace()) << "a new run and a win";

    std::vector<std::string> opened;
    // Stands in for opening a real page: it keeps the last argument of the command and reports
    // success.
    engine::WebOpener::SetLauncher([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    ChannelReviewPrompt::registered->ClickHaoPing();
    EXPECT_EQ(opened, std::vector<std::string>{"https://circuit-seasons.example/review"});
    EXPECT_EQ(PlayerPrefs::GetString(ChannelReviewPrompt::kRatedKey), "wuxing");
    // The launcher holds a reference to the local vector, so it must go before the test returns.
    engine::WebOpener::SetLauncher(nullptr);
}

// Applies two separate blocks and lifts each again. There is no new start in between, so the last
// win shows that a refused prompt does not use up the run's one showing.
TEST_F(ChannelReviewPromptTest, NotShownWhenTheChannelSaysNoOrFirstIsStored) {
    StartApp();
    PlayerPrefs::SetString(ChannelReviewPrompt::kNeverKey, "1");
    EXPECT_FALSE(WinRace());
    PlayerPrefs::DeleteKey(ChannelReviewPrompt::kNeverKey);
    sdk::HouseAds withoutReviewPage("", true);
    sdk::MyAdsManager::Install(&withoutReviewPage);
    EXPECT_FALSE(WinRace()) << "query 310 answers 0";
    // Puts the fixture's channel back for the last win, and before the local one goes out of
    // scope.
    sdk::MyAdsManager::Install(&channel);
    EXPECT_TRUE(WinRace());
}

}  // namespace
