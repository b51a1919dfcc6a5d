// The ad manager's rules on the desktop's house ads: the SDK's notices come on its own thread
// and reach the game through the manager's queue, real-time waits are counted in frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdsTest.h"
#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DeviceInfo.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/AdManager.h"
#include "setup/Global.h"
#include "support/NamedCases.h"

namespace {

using ads::AdManager;
using engine::NetworkReachability;

// Shared steps for the manager's tests. Closing the screen and hearing of it are separate: the
// notice waits in the queue until a test calls Pump, which lets the tests check the state between
// the two.
class AdManagerTest : public AdsTest {
protected:
    // The loader's start: the manager on the house ads, the in-game interstitial asked for.
    AdManager& Start() {
        AdManager& manager = *AdManager::Instance();
        manager.Init(house.get());
        manager.MarkLoaderFinished();
        Pump();
        return manager;
    }
    // The player closes the panel as soon as it lets them.
    void WatchAndClose() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with its next line.
        ASSERT_TRUE(screen().isOpen());
        // A rewarded video has to run its full length, while another format can be closed after a
        // shorter wait. The extra 0.05 s carries the clock safely past the limit.
        const double seconds = screen().format() == sdk::AdFormat::RewardedVideo
                                   ? sdk::HouseAdScreen::kVideoSeconds
                                   : sdk::HouseAdScreen::kClosableAfterSeconds;
        RunRealSeconds(seconds + 0.05);
        ASSERT_TRUE(screen().closable());
        screen().Close();
        ASSERT_FALSE(screen().isOpen());
    }
    static void SetOnline(bool online) {
        engine::DeviceInfo::SetInternetReachability(
            online ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable);
    }
};

// Follows three returns to the menu with one counter. The first and third show an ad and raise the
// counter only after closing and pumping; the second raises it at once.
TEST_F(AdManagerTest, EveryOtherReturnToTheMenuShowsTheInterstitialAndContinuesWhenItCloses) {
    AdManager& manager = Start();
    ASSERT_TRUE(manager.IsGameInterstitialCached());
    int continued = 0;
    const auto onClose = [&continued] { ++continued; };

    manager.EnteredMenu(onClose);
    ASSERT_TRUE(screen().isOpen());
    EXPECT_EQ(screen().format(), sdk::AdFormat::Interstitial);
    // Not closable for the first 2 s of real time, even with the game clock stopped.
    engine::Time::SetTimeScale(0.0f);
    // Just short of the 2 s limit, so the Close that follows must have no effect.
    RunRealSeconds(1.9);
    screen().Close();
    EXPECT_TRUE(screen().isOpen());
    EXPECT_FALSE(screen().closable());
    engine::Time::SetTimeScale(1.5f);
    WatchAndClose();
    EXPECT_EQ(continued, 0) << "the way on waits for the closed notice";
    Pump();
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(manager.shownInLastGame);

    // Reloaded 0.5 s of game time after it closed.
    RunFrames(25);
    Pump();
    EXPECT_TRUE(manager.IsGameInterstitialCached());

    manager.EnteredMenu(onClose);
    // No Pump before these checks: when nothing is shown, EnteredMenu calls the continuation
    // itself.
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(continued, 2) << "the second return shows nothing and goes on at once";

    manager.EnteredMenu(onClose);
    EXPECT_TRUE(screen().isOpen()) << "the third shows again";
    WatchAndClose();
    Pump();
    EXPECT_EQ(continued, 3);
}

// Starts offline, comes back online to see the retries work, then goes offline again with an ad
// already loaded.
TEST_F(AdManagerTest, OfflineNothingLoadsNothingShowsAndAFailedLoadIsRetriedAfterTenSeconds) {
    SetOnline(false);
    AdManager& manager = Start();
    EXPECT_FALSE(manager.IsEntryInterstitialCached());
    EXPECT_FALSE(manager.IsGameInterstitialCached());
    EXPECT_FALSE(manager.IsRewardedVideoCached());
    int continued = 0;
    manager.EnteredMenu([&continued] { ++continued; });
    // The player must get on without an ad, so the continuation runs even though nothing could
    // load.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(screen().isOpen());

    // Back online: the retries (10 s of game time) load the in-game interstitial and the video.
    SetOnline(true);
    // At a clock scale of 1.5 the factor 2/3 turns 9 s of game time into 6 s worth of frames. The
    // kFps frames further down add 1.5 s, which makes 10.5 s and passes the 10 s wait.
    RunFrames(9 * kFps * 2 / 3);
    Pump();
    EXPECT_FALSE(manager.IsGameInterstitialCached()) << "not before 10 s";
    RunFrames(kFps);
    Pump();
    EXPECT_TRUE(manager.IsGameInterstitialCached());
    EXPECT_TRUE(manager.IsRewardedVideoCached());

    // A loaded entry interstitial counts as cached only while online.
    manager.entryInterstitial->Load();
    Pump();
    EXPECT_TRUE(manager.IsEntryInterstitialCached());
    SetOnline(false);
    // Asked without a Pump in between: the answer follows the connection at the moment of the
    // question, although the placement was loaded.
    EXPECT_FALSE(manager.IsEntryInterstitialCached());
    manager.EnteredMenu([&continued] { ++continued; });
    EXPECT_EQ(continued, 2) << "offline, a loaded interstitial is not shown either";
    EXPECT_FALSE(screen().isOpen());
}

// One row of the table: whether the race is the tutorial, whether the loader is up, and whether an
// interstitial is then expected. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct TutorialCase {
    const char* name;
    bool trialRace;
    bool loaderUp;
    bool shown;
};

class AdManagerTutorialTest : public AdManagerTest,
                              public testing::WithParamInterface<TutorialCase> {};

// Only the tutorial race without the loader suppresses the ad; each of the other two rows shows it
// on the first return.
TEST_P(AdManagerTutorialTest, TheTutorialRaceShowsNoInterstitialUnlessTheLoaderIsUp) {
    AdManager& manager = Start();
    setup::Global::isTrialRace = GetParam().trialRace;
    // Captures a copy of the flag, since the static function stays set after this body has
    // returned.
    AdManager::loaderActive = [up = GetParam().loaderUp] { return up; };
    int continued = 0;
    manager.EnteredMenu([&continued] { ++continued; });
    EXPECT_EQ(screen().isOpen(), GetParam().shown);
    // With an ad on screen the continuation still waits for the close, hence 0; without one it has
    // already run once.
    EXPECT_EQ(continued, GetParam().shown ? 0 : 1);
    EXPECT_EQ(manager.shownInLastGame, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerTutorialTest,
                         testing::Values(TutorialCase{"CareerRace", false, false, true},
                                         TutorialCase{"TutorialRace", true, false, false},
                                         TutorialCase{"TutorialWithLoader", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ad is cached and the device online, so the refusal is not for want of an ad. The callback is
// not run either: a caller that gets false has to carry on by itself.
TEST_F(AdManagerTest, TheEntryInterstitialIsNeverShownByTheLoader) {
    AdManager& manager = Start();
    ASSERT_TRUE(manager.IsEntryInterstitialCached());
    bool closed = false;
    EXPECT_FALSE(manager.TryShowEntry([&closed] { closed = true; }));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(screen().isOpen());
}

// One row of the table: inMenu picks the scene and with it the popup that reports the reward,
// watched tells whether the video runs to its end.
struct RewardCase {
    const char* name;
    bool inMenu;
    bool watched;
};

class AdManagerRewardTest : public AdManagerTest, public testing::WithParamInterface<RewardCase> {};

// Takes one video from the offer to the payment and checks three moments: while it plays, after it
// closes but before the notice is pumped, and after the notice.
TEST_P(AdManagerRewardTest, TheOfferVideoMutesAndStopsTheGameThenPaysOnceAndGivesThemBack) {
    const RewardCase& c = GetParam();
    // Both scenes are empty; the test needs only their names, by which the menu is told from a
    // race.
    engine.RegisterScene("Main", [](engine::Scene&) {});
    engine.RegisterScene("Monza Track", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(c.inMenu ? "Main" : "Monza Track");
    RunFrames(1);
    engine::GameObject* parent = engine::GameObject::Create("OfferParent");
    auto* offer = engine::GameObject::Create("Offer", &parent->transform())
                      ->AddComponent<ads::AdColonyInstantVideo>();
    int thanks = 0;
    int inRace = 0;
    // Both popups add up what they are given, so a reward reported twice would show as double the
    // amount.
    AdManager::openThanksPopup = [&thanks](int amount) { thanks += amount; };
    offer->inGameResultPopup = [&inRace](int amount) { inRace += amount; };
    // Started only now, so that the offer is already there when the video has loaded.
    AdManager& manager = Start();
    ASSERT_TRUE(offer->hasAd()) << "the loaded video reached the offer";
    offer->CheckVideo();
    ASSERT_TRUE(offer->isVisible());

    // Two different volumes, neither of them 0, so that a restore that swapped them or left them
    // muted would be noticed.
    career::Options::SetMusicVolume(0.6f);
    career::Options::SetSoundVolume(0.3f);
    engine::Time::SetTimeScale(1.5f);
    setup::Global::goldCount = 1000;
    offer->PlayVideo();
    EXPECT_FALSE(offer->isVisible());
    EXPECT_FALSE(offer->canShow());
    EXPECT_EQ(career::Options::MusicVolume(), 0.0f);
    EXPECT_EQ(career::Options::SoundVolume(), 0.0f);
    // Game time stands still from here on, so the waits below have to run on real time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(screen().isOpen());
    EXPECT_EQ(screen().format(), sdk::AdFormat::RewardedVideo);

    if (c.watched) {
        WatchAndClose();
    } else {
        // The back key leaves the video early: no reward.
        RunRealSeconds(3.0);
        EXPECT_FALSE(screen().earned());
        screen().EscapeButtonAction();
        ASSERT_FALSE(screen().isOpen());
    }
    EXPECT_EQ(career::Options::MusicVolume(), 0.0f) << "until the closed notice comes";
    Pump();
    // A video left early pays 0, so the gold stays at 1000 and both popup sums stay at 0.
    const int paid = c.watched ? AdManager::kReward : 0;
    EXPECT_EQ(setup::Global::goldCount, 1000 + paid);
    EXPECT_EQ(thanks, c.inMenu ? paid : 0);
    EXPECT_EQ(inRace, c.inMenu ? 0 : paid);
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(career::Options::SoundVolume(), 0.3f);
    // The scale was 1.5 before the video. Unlike the volumes, it is not put back to its old value.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "scale 1 until the next scene sets its own";
    EXPECT_FALSE(offer->hasAd());
    EXPECT_FALSE(offer->isVisible());

    // A second closed notice pays nothing more.
    AdManager::RewardedVideoClosedEvent.Clear();
    // Called directly with true, as if a full video had ended, so even the row that left early
    // must not be paid by a stray notice. The event's listeners are cleared first and do not hear
    // of it.
    manager.OnVideoClosed(true);
    EXPECT_EQ(setup::Global::goldCount, 1000 + paid);

    // The next video is asked for 2 s of game time later.
    RunFrames(2 * kFps);
    Pump();
    EXPECT_TRUE(manager.IsRewardedVideoCached());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerRewardTest,
                         testing::Values(RewardCase{"WatchedInTheMenu", true, true},
                                         RewardCase{"WatchedInARace", false, true},
                                         RewardCase{"LeftEarly", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Passes false to the base fixture, which leaves the ads switched off. It derives from AdsTest and
// not from AdManagerTest, so the test repeats the steps of Start itself.
class AdsSwitchedOffTest : public AdsTest {
protected:
    AdsSwitchedOffTest() : AdsTest(false) {}
};

// Goes through the manager first and the channel's own ads after it. In both, the way on must stay
// open although nothing is shown.
TEST_F(AdsSwitchedOffTest, OneParameterSwitchesEveryAdOff) {
    AdManager& manager = *AdManager::Instance();
    manager.Init(house.get());
    manager.MarkLoaderFinished();
    Pump();
    EXPECT_FALSE(manager.AdsEnabled());
    EXPECT_FALSE(manager.IsEntryInterstitialCached());
    EXPECT_FALSE(manager.IsGameInterstitialCached());
    EXPECT_FALSE(manager.IsRewardedVideoCached());
    int continued = 0;
    manager.EnteredMenu([&continued] { ++continued; });
    // One return is enough here, as the first is the one that would show an ad if they were on.
    EXPECT_EQ(continued, 1);
    career::Options::SetMusicVolume(0.6f);
    manager.PlayRewardedVideo();
    // No video plays, so the sound must not be muted: no closed notice would follow to bring it
    // back.
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 0.6f);

    // The channel's own ads are off too: the close action still comes, through the queue.
    bool closed = false;
    bool rewarded = false;
    sdk::MyAdsManager::ShowInsertAd(sdk::MyAdID::InsertAd_162, 0.0f, [&closed] { closed = true; });
    sdk::MyAdsManager::ShowAVideo(sdk::MyAdID::Video_53, [&rewarded] { rewarded = true; });
    Pump(3);
    EXPECT_TRUE(closed);
    // Unlike the close action, the reward must not come, since no video was watched.
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(screen().isOpen());
}

}  // namespace
