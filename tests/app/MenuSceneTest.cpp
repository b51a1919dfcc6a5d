// The game's menus as a player meets them, headless: the real loader and menu scenes built by
// the game, driven by scripted taps, keys and gamepad buttons on the 30 fps menu clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "app/OfferButton.h"
#include "app/RaceSetup.h"
#include "app/ScriptedPlayer.h"
#include "career/Options.h"
#include "career/PlayerData.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "foundation/ComponentScheduler.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/Loader.h"
#include "menus/LoadingBar.h"
#include "menus/MenuController.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageSelectPane.h"
#include "race/GameController.h"
#include "sdk/AdNetwork.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/AdManager.h"
#include "services/info/PrivacyPolicy.h"
#include "setup/Global.h"
#include "setup/TrackInfo.h"
#include "support/EngineTest.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace app {
namespace {

using menus::MenuController;

// Where things are on the 1280 x 720 screen, from its top left.
constexpr glm::vec2 kPlay{640, 596};
constexpr glm::vec2 kSwipeChoice{470, 440};
constexpr glm::vec2 kMiddleItem{640, 400};
constexpr glm::vec2 kGarage{1148, 42};
constexpr glm::vec2 kOptions{1228, 42};
constexpr glm::vec2 kRaceWithoutNetwork{520, 440};
// The options' language choices.
constexpr glm::vec2 kChinese{625, 592};
constexpr glm::vec2 kEnglish{855, 592};
constexpr glm::vec2 kAcceptPrivacy{440, 525};

// An ad network whose placements are ready when the test says so; it counts the loads asked.
class ScriptedAdNetwork : public sdk::AdNetwork {
public:
    class Placement : public sdk::AdPlacement {
    public:
        Placement(ScriptedAdNetwork& network, std::string unit)
            : network_(network), unit_(std::move(unit)) {}
        void Load() override { ++network_.loads[unit_]; }
        bool IsLoaded() const override { return network_.ready.count(unit_) > 0; }
        bool Show() override { return false; }

    private:
        ScriptedAdNetwork& network_;
        std::string unit_;
    };

    std::unique_ptr<sdk::AdPlacement> CreatePlacement(const std::string& unitId, sdk::AdFormat,
                                                      sdk::AdListener) override {
        return std::make_unique<Placement>(*this, unitId);
    }

    std::map<std::string, int> loads;
    std::set<std::string> ready;
};

class MenuSceneTest : public EngineTest {
protected:
    MenuSceneTest() {
        engine::PlayerPrefs::Open(folder / "prefs.db");
        auto* inputs = engine.AddSystem(std::make_unique<engine::InputSystem>());
        script = static_cast<engine::ScriptedInputSource*>(
            inputs->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine::DeviceInfo::SetMotionSensors(true, true);
    }
    ~MenuSceneTest() override {
        engine::PlayerPrefs::Close();
        engine::DeviceInfo::Reset();
    }

    // A profile that has run its tutorial, with these cups and this money.
    void Veteran(int cups = 0, int gold = 0) {
        career::PlayerData::Reset();
        career::PlayerData::trainingRaces = 0;
        career::PlayerData::Save();
        engine::PlayerPrefs::SetInt("CupCount", cups);
        engine::PlayerPrefs::SetInt("GoldCount", gold);
    }

    // A launch as a new player makes it: the privacy notice of the first launch accepted.
    void Launch() {
        GameScenes::RegisterAll(engine);
        engine.LoadScene(engine.SceneIndex("Loader"));
        RunFrames(2);
        if (ScriptedPlayer::Holds({"popup", "privacy"})) {
            Tap(kAcceptPrivacy);
        }
        ASSERT_TRUE(Until("title", 200));
    }
    static void Online() {
        engine::DeviceInfo::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    bool Until(const std::string& condition, int frames = 300) {
        std::vector<std::string> words;
        for (size_t at = 0; at < condition.size();) {
            const size_t space = condition.find(' ', at);
            words.push_back(condition.substr(at, space - at));
            at = space == std::string::npos ? condition.size() : space + 1;
        }
        return RunUntil([&] { return ScriptedPlayer::Holds(words); }, frames);
    }

    void Tap(glm::vec2 at) {
        script->Tap(engine.framesRun() + 1, {at.x, 720.0f - at.y});
        RunFrames(2);
    }
    void Key(engine::KeyCode key) {
        script->TapKey(engine.framesRun() + 1, key);
        RunFrames(2);
    }
    void Pad(const char* button) {
        script->SetDeviceButton(engine.framesRun() + 1, button, true);
        script->SetDeviceButton(engine.framesRun() + 2, button, false);
        RunFrames(2);
    }
    void Back() { Key(engine::KeyCode::Escape); }

    void ToSeasonSelect() {
        Launch();
        Tap(kPlay);
        ASSERT_TRUE(Until("screen season"));
    }

    // From the season screen: the middle season's middle stage, its middle car, the race
    // without a network, and the curtain's tap.
    void RaceTheMiddleStage() {
        Tap(kMiddleItem);
        ASSERT_TRUE(Until("screen stage"));
        RaceTheMiddleStageShown();
    }

    // From the stage screen: the tier's middle stage, and on to the race as above.
    void RaceTheMiddleStageShown() {
        Tap(kMiddleItem);
        ASSERT_TRUE(Until("screen car"));
        Tap(kMiddleItem);
        ASSERT_TRUE(Until("popup nonet", 60));
        Tap(kRaceWithoutNetwork);
        ASSERT_TRUE(Until("tap", 400));
        Tap(kMiddleItem);
        ASSERT_TRUE(Until("racing", 300));
    }

    static MenuController& Menu() { return *MenuController::instance; }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    TempFolder folder;
    engine::ScriptedInputSource* script = nullptr;
};

struct LaunchCase {
    const char* name;
    int storedCount;  // -1: none stored
    bool trained;
    int expected;
};

class LaunchCountTest : public MenuSceneTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCountTest, EachLaunchIsCountedAndPinnedAtOneWhileTheTutorialWaits) {
    const LaunchCase& c = GetParam();
    if (c.trained) {
        Veteran();
    }
    if (c.storedCount >= 0) {
        engine::PlayerPrefs::SetInt("LaunchCnt", c.storedCount);
    }
    Launch();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCnt", 0), c.expected);
    EXPECT_EQ(menus::Loader::launchCount, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchCountTest,
                         testing::Values(LaunchCase{"FirstRun", -1, false, 1},
                                         LaunchCase{"SecondRunAfterTheTutorial", 1, true, 2},
                                         LaunchCase{"LaterRun", 5, true, 6},
                                         LaunchCase{"TutorialStillWaiting", 5, false, 1}),
                         [](const testing::TestParamInfo<LaunchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuSceneTest, TheBarFollowsTheMenuSceneLoadInStepsUpToTheTitle) {
    // The privacy notice was accepted on an earlier launch and closes unseen.
    engine::PlayerPrefs::SetInt(info::PrivacyPolicy::kMarkerKey, 1);
    GameScenes::RegisterAll(engine);
    engine.LoadScene(engine.SceneIndex("Loader"));
    std::vector<float> bar;
    ASSERT_TRUE(RunUntil(
        [&] {
            const menus::Loader* loader = menus::Loader::instance;
            if (loader != nullptr && loader->bar &&
                (bar.empty() || loader->bar->progress() != bar.back())) {
                bar.push_back(loader->bar->progress());
            }
            return ScriptedPlayer::Holds({"title"});
        },
        200));
    ASSERT_GE(bar.size(), 5u);
    EXPECT_FLOAT_EQ(bar.front(), 0.2f);
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    // The background load's steps, each 0.6 of its own, then the hand-over.
    for (size_t i = 1; i + 1 < bar.size(); ++i) {
        EXPECT_NEAR(bar[i] - bar[i - 1], 0.6f * 0.05f, 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(bar[bar.size() - 2], 0.2f + 0.6f * 0.85f, 1e-4f);
    EXPECT_TRUE(Shown(Menu().mainScreen));
    EXPECT_TRUE(menus::Loader::loaderDone);
    EXPECT_TRUE(menus::Loader::instance->privacyClosed);
}

TEST_F(MenuSceneTest, TheStartUpWaitsForThePrivacyNoticeWhichTheBackButtonCloses) {
    Veteran();
    GameScenes::RegisterAll(engine);
    engine.LoadScene(engine.SceneIndex("Loader"));
    RunFrames(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_TRUE(ScriptedPlayer::Holds({"popup", "privacy"}));
    EXPECT_FALSE(menus::Loader::loaderDone) << "nothing starts under the notice";
    // A tap beside the box is kept from the curtain behind it.
    Tap({60, 60});
    EXPECT_TRUE(ScriptedPlayer::Holds({"popup", "privacy"}));
    // The back button closes it as accepting does, and the game does not quit.
    Back();
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(ScriptedPlayer::Holds({"popup", "privacy"}));
    EXPECT_TRUE(menus::Loader::instance->privacyClosed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(info::PrivacyPolicy::kMarkerKey), 1);
    ASSERT_TRUE(Until("title", 60));
}

struct EntryAdCase {
    const char* name;
    bool online;
    // Frames after the menu scene has loaded at which the entry ad is ready; -1: never.
    int readyAfterFrames;
    // Frames the hand-over waits after the menu scene has loaded.
    int expectedWait;
};

class EntryAdWaitTest : public MenuSceneTest, public testing::WithParamInterface<EntryAdCase> {};

TEST_P(EntryAdWaitTest, TheHandOverWaitsForTheEntryAdAtMostFiveSecondsAndOnlyOnline) {
    const EntryAdCase& c = GetParam();
    Veteran();
    // Accepted on an earlier launch: the notice closes unseen.
    engine::PlayerPrefs::SetInt(info::PrivacyPolicy::kMarkerKey, 1);
    if (c.online) {
        Online();
    }
    ScriptedAdNetwork network;
    menus::Loader::adNetwork = &network;
    const std::string entry = ads::AdManager::entryInterstitialId;
    const std::string ingame = ads::AdManager::gameInterstitialId;
    GameScenes::RegisterAll(engine);
    engine.LoadScene(engine.SceneIndex("Loader"));
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Main"; }, 100));
    EXPECT_FALSE(ScriptedPlayer::Holds({"popup", "privacy"}));
    ASSERT_NE(ads::AdManager::TryInstance(), nullptr);
    EXPECT_TRUE(ads::AdManager::TryInstance()->initialized()) << "started by the loader";
    EXPECT_EQ(network.loads[entry], 1);
    EXPECT_EQ(network.loads[ingame], 0);
    int waited = 0;
    float barHalfway = -1.0f;
    for (; !menus::Loader::loaderDone && waited < 400; ++waited) {
        if (waited == c.readyAfterFrames) {
            network.ready.insert(entry);
        }
        if (waited == 75) {
            barHalfway = menus::Loader::instance->bar->progress();
        }
        RunFrames(1);
    }
    EXPECT_NEAR(waited, c.expectedWait, 2);
    if (c.expectedWait > 75) {
        EXPECT_NEAR(barHalfway, 0.9f, 0.01f) << "the bar fills from 0.8 to 1 over the wait";
    }
    // The loader's end asks for the in-game interstitial of the first return.
    EXPECT_EQ(network.loads[ingame], 1);
    EXPECT_TRUE(Until("title", 60));
}

INSTANTIATE_TEST_SUITE_P(EntryAds, EntryAdWaitTest,
                         testing::Values(EntryAdCase{"Offline", false, 0, 1},
                                         EntryAdCase{"AlreadyLoaded", true, 0, 1},
                                         EntryAdCase{"LoadsAfterOneSecond", true, 30, 31},
                                         EntryAdCase{"NeverLoads", true, -1, 151}),
                         [](const testing::TestParamInfo<EntryAdCase>& info) {
                             return std::string(info.param.name);
                         });

struct TrainingWaitCase {
    const char* name;
    bool online;
    bool entryReady;
    // Real seconds from the race scene to the curtain lifting, at least and at most.
    double atLeast;
    double atMost;
};

class TrainingAdWaitTest : public MenuSceneTest,
                           public testing::WithParamInterface<TrainingWaitCase> {};

TEST_P(TrainingAdWaitTest, AnOnlineTrainingRaceGivesTheEntryAdFiveSecondsBeforeItStarts) {
    const TrainingWaitCase& c = GetParam();
    if (c.online) {
        Online();
    }
    ScriptedAdNetwork network;
    if (c.entryReady) {
        network.ready.insert(ads::AdManager::entryInterstitialId);
    }
    menus::Loader::adNetwork = &network;
    Launch();
    Tap(kPlay);
    ASSERT_TRUE(Until("popup controls", 30));
    Tap(kSwipeChoice);
    ASSERT_TRUE(Until("scene Monza Track", 200));
    double seconds = 0.0;
    while (menus::Loader::instance->IsShowing() && seconds < 10.0) {
        ASSERT_FALSE(race::GameController::instance->raceStarted);
        RunFrames(1);
        seconds += engine::Time::unscaledDeltaTime();
    }
    EXPECT_GE(seconds, c.atLeast);
    EXPECT_LE(seconds, c.atMost);
    EXPECT_TRUE(Until("racing", 400));
}

INSTANTIATE_TEST_SUITE_P(Trainings, TrainingAdWaitTest,
                         testing::Values(TrainingWaitCase{"Offline", false, false, 0.0, 1.0},
                                         TrainingWaitCase{"EntryReady", true, true, 0.0, 1.0},
                                         TrainingWaitCase{"EntryNeverLoads", true, false, 5.0,
                                                          6.0}),
                         [](const testing::TestParamInfo<TrainingWaitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuSceneTest, TheFirstPlayAsksHowToSteerThenRacesTheTutorialAloneOnMonza) {
    Launch();
    Tap(kPlay);
    ASSERT_TRUE(Until("popup controls", 30));
    Tap(kSwipeChoice);
    EXPECT_FALSE(career::Options::SteeringWithGyro());
    EXPECT_TRUE(setup::Global::isTrialRace);
    ASSERT_TRUE(setup::Global::raceData.has_value());
    const setup::RaceData& race = *setup::Global::raceData;
    ASSERT_EQ(race.carInfos.size(), 1u);
    EXPECT_EQ(race.carInfos[0].model, setup::CarModel::Porsche911GT3);
    EXPECT_EQ(race.carInfos[0].skin, 1);
    EXPECT_EQ(race.trackInfo->track, setup::TrackInfo::Track::Monza);
    EXPECT_FALSE(race.trackInfo->reversed);
    ASSERT_TRUE(Until("scene Monza Track", 200));
    // A training race needs no tap: the curtain lifts and the race starts.
    EXPECT_TRUE(Until("racing", 400));
    EXPECT_TRUE(setup::Global::isTrialRace);
}

TEST_F(MenuSceneTest, WithoutMotionSensorsPlayGoesToTheSeasonsEvenBeforeTheTutorial) {
    engine::DeviceInfo::SetMotionSensors(false, false);
    Launch();
    Tap(kPlay);
    EXPECT_TRUE(Until("screen season"));
    EXPECT_FALSE(setup::Global::isTrialRace);
}

TEST_F(MenuSceneTest, TheBackButtonWalksBackScreenByScreenWithTheirDelays) {
    Veteran();
    ToSeasonSelect();
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen stage"));
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen car"));
    EXPECT_EQ(menus::SeasonSelectPane::instance->selectedSeasonNum, 1);
    EXPECT_TRUE(Menu().HasBackHandler(MenuController::BackHandler::CarSelect));

    // Car select: the stage screen comes back 0.3 s after the back.
    Back();
    const double carBack = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return Shown(Menu().stageSelect); }, 30));
    EXPECT_NEAR(engine::Time::time() - carBack, 0.3, 0.06);
    ASSERT_TRUE(Until("screen stage"));
    EXPECT_TRUE(Menu().HasBackHandler(MenuController::BackHandler::StageSelect));

    // Stage select: the season screen is back at once and slides in 0.15 s later.
    Back();
    EXPECT_TRUE(Shown(Menu().seasonSelect));
    ASSERT_TRUE(Until("screen season"));
    EXPECT_FALSE(Shown(Menu().stageSelect));

    // Season select goes back to the title, the title asks whether to leave.
    Back();
    ASSERT_TRUE(Until("title"));
    Back();
    EXPECT_TRUE(Until("popup exit", 10));
    // The question is the newest screen on the back stack: back closes it, and nothing quits.
    Back();
    EXPECT_FALSE(ScriptedPlayer::Holds({"popup", "exit"}));
    EXPECT_FALSE(engine::Application::quitRequested());
}

struct SeasonCase {
    const char* name;
    int cups;
    int gold;
    bool openAtStart;
    bool bought;
    int goldAfter;
};

class SeasonLockTest : public MenuSceneTest, public testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonLockTest, ALockedSeasonOpensByCupsOrMoneyAndOtherwiseOnlyPulses) {
    const SeasonCase& c = GetParam();
    Veteran(c.cups, c.gold);
    ToSeasonSelect();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("S02_Lock", 0), c.openAtStart ? 1 : 0);
    // Season 2, one item on.
    Key(engine::KeyCode::RightArrow);
    ASSERT_TRUE(
        RunUntil([] { return !menus::SeasonSelectPane::instance->swipeControl->isMoving; }, 60));
    Tap(kMiddleItem);
    RunFrames(30);
    EXPECT_EQ(setup::Global::goldCount, c.goldAfter);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("S02_Lock", 0), c.openAtStart || c.bought ? 1 : 0);
    if (c.openAtStart) {
        EXPECT_TRUE(Until("screen stage"));
        EXPECT_EQ(menus::SeasonSelectPane::instance->selectedSeasonNum, 2);
        return;
    }
    // A locked season's tap (bought or not) never leaves the season screen.
    EXPECT_TRUE(Shown(Menu().seasonSelect));
    EXPECT_FALSE(Shown(Menu().stageSelect));
    if (c.bought) {
        Tap(kMiddleItem);
        EXPECT_TRUE(Until("screen stage"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, SeasonLockTest,
    testing::Values(SeasonCase{"ElevenCupsKeepItLocked", 11, 0, false, false, 0},
                    SeasonCase{"TwelveCupsOpenIt", 12, 0, true, false, 0},
                    SeasonCase{"ItsPriceBuysIt", 0, 4550, false, true, 0},
                    SeasonCase{"OneCoinShortOnlyPulses", 0, 4549, false, false, 4549}),
    [](const testing::TestParamInfo<SeasonCase>& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, TheCarScreenSellsCarsAndSendsTheChosenOneToItsStageBehindTheCurtain) {
    Veteran(0, 300);
    ToSeasonSelect();
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen stage"));
    // The first stage of season 1: a duel on Country.
    Key(engine::KeyCode::LeftArrow);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until("screen car"));

    // Car 2 costs 280: bought. Car 3 costs 990: the not-enough-money popup, which back closes.
    Key(engine::KeyCode::RightArrow);
    Key(engine::KeyCode::Return);
    RunFrames(20);
    EXPECT_EQ(setup::Global::goldCount, 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("S01CAR_2_Lock", 0), 1);
    Key(engine::KeyCode::RightArrow);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until("popup nocash", 20));
    Back();
    EXPECT_FALSE(ScriptedPlayer::Holds({"popup", "nocash"}));
    EXPECT_TRUE(Shown(Menu().carSelect));

    // The bought car races the stage: the curtain with the stage's labels, then the track.
    Key(engine::KeyCode::LeftArrow);
    RunFrames(30);
    Key(engine::KeyCode::Return);
    // Headless runs are offline: the warning, once, before the race.
    ASSERT_TRUE(Until("popup nonet", 60));
    Tap(kRaceWithoutNetwork);
    RunFrames(10);
    const menus::Loader& loader = *menus::Loader::instance;
    EXPECT_TRUE(loader.IsShowing());
    EXPECT_EQ(loader.gameLoadingLabels[0]->text(), "乡村对决");
    EXPECT_EQ(loader.gameLoadingLabels[1]->text(), "关卡 1");
    EXPECT_EQ(loader.gameLoadingLabels[2]->text(), "乡村 · 正向");
    ASSERT_TRUE(Until("scene Country Track", 200));
    const setup::RaceData& race = *setup::Global::raceData;
    EXPECT_EQ(race.carInfos[0].model, setup::CarModel::FordFiesta);
    EXPECT_EQ(race.carInfos.size(), 2u);
    EXPECT_EQ(setup::Global::gameMode, setup::GameMode::Duel);
    ASSERT_TRUE(race.careerStage.has_value());
    EXPECT_EQ(race.careerStage->seasonNum, 1);
    EXPECT_EQ(race.careerStage->stageNum, 0);
    EXPECT_EQ(career::PlayerData::lastPlayedCarNum, 1);

    // The race waits for the player's tap on the curtain.
    ASSERT_TRUE(Until("tap", 200));
    RunFrames(60);
    EXPECT_FALSE(race::GameController::instance->raceStarted);
    Tap(kMiddleItem);
    EXPECT_TRUE(Until("racing", 300));
    EXPECT_FALSE(loader.IsShowing());
}

TEST_F(MenuSceneTest, AReturningPlayerLandsOnStageSelectAtTheTierOfTheLastRace) {
    Veteran(3, 0);
    ToSeasonSelect();
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen stage"));
    // Tier 2 (open with 3 cups): its middle stage.
    menus::StageSelectPane::instance->paneSwipe->SetAtNearest(-1);
    ASSERT_TRUE(Until("screen stage"));
    ASSERT_NO_FATAL_FAILURE(RaceTheMiddleStageShown());
    ASSERT_TRUE(engine::RenderSettings::fog && engine::RenderSettings::smoothEdges);
    race::GameController::instance->QuitToMain();
    ASSERT_TRUE(Until("screen stage", 100));
    // The menus draw without the track's fog, shadows and smoothing.
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_FALSE(engine::RenderSettings::smoothEdges);
    EXPECT_FALSE(engine::RenderSettings::skyGradient);
    EXPECT_EQ(engine::RenderSettings::shadowDistance, 0.0f);
    EXPECT_FALSE(Shown(Menu().seasonSelect));
    EXPECT_FLOAT_EQ(menus::StageSelectPane::instance->paneSwipe->ActualPosition(), -1.0f);
    EXPECT_EQ(menus::StageSelectPane::instance->tierNameLabel->text(), "2 排 ");
    EXPECT_TRUE(Menu().HasBackHandler(MenuController::BackHandler::StageSelect));
    Back();
    EXPECT_TRUE(Until("screen season"));
}

// A race of the command line has no loader before it; its results' continue leads to the
// menus, whose curtain then serves the next race.
TEST_F(MenuSceneTest, ARaceOfTheCommandLineLeadsFromItsResultsToTheMenus) {
    Veteran();
    GameScenes::RegisterAll(engine);
    setup::Global::Init();
    LaunchOptions options;
    options.track = setup::TrackInfo::Track::Test;
    RaceSetup::Apply(options);
    engine.LoadScene(engine.SceneIndex(setup::TrackInfo::LevelName(*options.track)));
    ASSERT_TRUE(RunUntil(
        [] {
            const race::GameController* race = race::GameController::instance;
            return race != nullptr && RaceSetup::CarsReady(*race);
        },
        300));
    EXPECT_EQ(menus::Loader::instance, nullptr);

    race::GameController::instance->QuitToMain();
    ASSERT_TRUE(Until("title", 200));
    ASSERT_NE(menus::Loader::instance, nullptr);
    Tap(kPlay);
    ASSERT_TRUE(Until("screen season"));
    RaceTheMiddleStage();
    ASSERT_TRUE(setup::Global::raceData && setup::Global::raceData->careerStage);
    EXPECT_EQ(setup::Global::raceData->careerStage->stageNum, 1);
}

TEST_F(MenuSceneTest, OverlaysCoverAScreenAndGiveItBackWithItsBackAction) {
    Veteran();
    ToSeasonSelect();
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen stage"));
    Tap(kGarage);
    ASSERT_TRUE(Until("screen garage", 60));
    RunFrames(40);
    EXPECT_FALSE(Shown(Menu().stageSelect));
    Back();
    ASSERT_TRUE(Until("screen stage", 90));
    EXPECT_TRUE(Menu().HasBackHandler(MenuController::BackHandler::StageSelect));

    // Options over the garage, then back: the season screen, not the garage's screen.
    Tap(kGarage);
    ASSERT_TRUE(Until("screen garage", 60));
    RunFrames(40);
    Tap(kOptions);
    ASSERT_TRUE(Until("screen options", 60));
    RunFrames(40);
    Back();
    EXPECT_TRUE(Until("screen season", 120));
    EXPECT_TRUE(Menu().HasBackHandler(MenuController::BackHandler::SeasonSelect));
}

TEST_F(MenuSceneTest, AGamepadWalksTheMenusAsTheKeysDo) {
    Veteran();
    Launch();
    Pad("A");
    ASSERT_TRUE(Until("screen season"));
    Pad("DPadRight");
    ASSERT_TRUE(RunUntil(
        [] { return menus::SeasonSelectPane::instance->swipeControl->CurrentItem() == 1; }, 60));
    Pad("DPadLeft");
    RunFrames(30);
    Pad("A");
    ASSERT_TRUE(Until("screen stage"));
    Pad("B");
    ASSERT_TRUE(Until("screen season"));

    // On to a race: a stage, a car, the no-network warning, and the curtain's tap.
    Pad("A");
    ASSERT_TRUE(Until("screen stage"));
    Pad("A");
    ASSERT_TRUE(Until("screen car"));
    Pad("A");
    ASSERT_TRUE(Until("popup nonet", 60));
    Pad("A");
    ASSERT_TRUE(Until("tap", 400));
    RunFrames(30);
    EXPECT_FALSE(race::GameController::instance->raceStarted);
    Pad("A");
    EXPECT_TRUE(Until("racing", 300));
}

TEST_F(MenuSceneTest, TheVolumeSlidersSetTheMixersBusesWhileTheyAreDragged) {
    Veteran();
    ToSeasonSelect();
    Tap(kOptions);
    ASSERT_TRUE(Until("screen options", 60));
    RunFrames(20);
    Tap({790, 200});  // the sound tab
    // Left of the music track: silence; right of it: full.
    Tap({470, 320});
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioBuses::Volume(engine::AudioBus::Music), 0.0f);
    Tap({930, 320});
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioBuses::Volume(engine::AudioBus::Music), 1.0f);
    Tap({700, 420});
    EXPECT_NEAR(career::Options::SoundVolume(), 0.5f, 0.05f);
    EXPECT_NEAR(engine::AudioBuses::Volume(engine::AudioBus::Sound), 0.5f, 0.05f);
}

// Every text shown on the screen now, or with `waiting` also those of objects still hidden.
std::set<std::string> ShownTexts(bool waiting = false) {
    std::set<std::string> texts;
    for (const auto* text : engine::GameObject::FindObjectsOfType<engine::TextMesh>(waiting)) {
        texts.insert(text->text());
    }
    return texts;
}

// The language of the options: the choice is stored and flushed at once, the options' own
// words change with it, and the race started next is in it from its first frame.
TEST_F(MenuSceneTest, TheLanguageChoiceIsStoredAndTheNextScreensComeUpInIt) {
    Veteran();
    ToSeasonSelect();
    Tap(kOptions);
    ASSERT_TRUE(Until("screen options", 60));
    RunFrames(20);
    EXPECT_TRUE(ShownTexts().contains("设置"));

    Tap(kEnglish);
    EXPECT_EQ(career::Options::Language(), career::GameLanguage::English);
    std::set<std::string> texts = ShownTexts();
    for (const char* english : {"Settings", "Controls", "Sound", "Tilt", "Choose", "Language"}) {
        EXPECT_TRUE(texts.contains(english)) << english;
    }
    EXPECT_FALSE(texts.contains("设置"));
    // Back and forth: the Chinese comes back as it was.
    Tap(kChinese);
    EXPECT_EQ(career::Options::Language(), career::GameLanguage::Chinese);
    texts = ShownTexts();
    EXPECT_TRUE(texts.contains("设置"));
    EXPECT_TRUE(texts.contains("滑动（右）"));
    EXPECT_FALSE(texts.contains("Settings"));
    Tap(kEnglish);
    // On disk already: a fresh read of the store finds it.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder / "prefs.db");
    EXPECT_EQ(career::Options::Language(), career::GameLanguage::English);

    // On to a race: its HUD, its finish banner and its results are in English.
    Back();
    ASSERT_TRUE(Until("screen season", 120));
    RunFrames(60);
    RaceTheMiddleStage();
    ASSERT_FALSE(HasFatalFailure());
    texts = ShownTexts(true);
    for (const char* english : {"Lap", "Position", "FINISHED", "Race again", "Continue"}) {
        EXPECT_TRUE(texts.contains(english)) << english;
    }
    for (const char* chinese : {"圈", "名次", "完成！", "再赛一次"}) {
        EXPECT_FALSE(texts.contains(chinese)) << chinese;
    }
}

TEST_F(MenuSceneTest, TheSeasonScreenAllowsTheVideoOfferAndARaceOnItsWayForbidsIt) {
    Veteran();
    ads::AdColonyInstantVideo* offer = OfferButton::Build();
    Launch();
    EXPECT_FALSE(offer->canShow()) << "not on the title";
    Tap(kPlay);
    ASSERT_TRUE(Until("screen season"));
    EXPECT_TRUE(offer->canShow());
    Tap(kMiddleItem);
    ASSERT_TRUE(Until("screen stage"));
    Key(engine::KeyCode::LeftArrow);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until("screen car"));
    EXPECT_TRUE(offer->canShow()) << "allowed until a race is on its way";
    // An allowance still to come (as a results screen leaves one) is called off with it.
    ComponentScheduler::Schedule(*offer, CS_TASK(ads::AdColonyInstantVideo::CheckVideo), 3.0f);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until("popup nonet", 60));
    EXPECT_TRUE(offer->canShow()) << "the player may still stay";
    Tap(kRaceWithoutNetwork);
    EXPECT_FALSE(offer->canShow());
    RunFrames(300);
    EXPECT_FALSE(offer->canShow());
}

}  // namespace
}  // namespace app
