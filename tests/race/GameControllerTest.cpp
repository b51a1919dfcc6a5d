/*
 * Runs the race controller through a race: scene loading, countdown, start, car resets, finish,
 * restart and quitting. Most tests choose the mode, track and training count in static state
 * first, then call LoadRace, because loading reads them; a frame is often run next so that started
 * components can do their work. The tests then call the controller directly and look at the cars,
 * the HUD, the results overlay and the saved profile. Time is counted in frames of 0.025 s of game
 * clock, so changing the time scale or frame rate shifts the timing checks.
 */
#include <array>
#include <string>
#include <vector>

#include "RaceControlFixture.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/SpeedDisplay.h"
#include "race/FinishLineController.h"
#include "race/modes/ModeRules.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"
#include "vehicle/CarCatalogue.h"

namespace {

using race::GameController;
using setup::GameMode;

// One finishing sequence of a game mode and the result lines it writes, as the results
// overlay prints them: "place name [player] total best".
struct FinishCase {
    // The defaults below let a case name just the values its mode looks at. Designated
    // initializers have to follow the order of declaration, which is why .lines comes before
    // .positions or .firstPassed in the cases.
    const char* name;
    GameMode mode = GameMode::None;
    // Car ids in the order in which they are reported to RaceFinished; 0 is the player. Cars left
    // out do not finish by themselves.
    std::vector<int> finishOrder;
    // A car's line stands where it was written, so the text also fixes the order of writing, which
    // can differ from the order of places.
    std::string lines;
    int firstPassed = 0;
    int traveledDistance = 0;
    float timeAsFirst = 0.0f;
    float timeOponentFirst = 0.0f;
    // Zero-based, as in the printed lines: 0 gives "Winner" in Survival and 2 gives "2 Bob
    // Eliminated".
    int finishPlace = 0;
    int collectedFindings = 0;
    // Points by car id, as they stand before the closing of the race adds its share.
    std::array<int, 4> kothPoints{};
    // One-based standings by car id, unlike the zero-based places in the result lines.
    std::array<int, 4> positions{1, 2, 3, 4};
    float timeLeft = 0.0f;
};

class RaceFinishedTest : public RaceControlTest, public testing::WithParamInterface<FinishCase> {
protected:
    void SetUp() override {
        const FinishCase& c = GetParam();
        // Set before LoadRace so that the race is created in the mode under test.
        setup::Global::gameMode = c.mode;
        LoadRace();
        auto* mode = engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>();
        mode->Init();
        // The scores are written after Init, so that no starting value set there can replace them.
        mode->firstPassed = c.firstPassed;
        mode->traveledDistance = c.traveledDistance;
        mode->timeAsFirst = c.timeAsFirst;
        mode->timeOponentFirst = c.timeOponentFirst;
        mode->finishPlace = c.finishPlace;
        mode->collectedFindings = c.collectedFindings;
        mode->kothPoints = c.kothPoints;
        race::Timer::timeLeft = c.timeLeft;
        AddCars(4);
        for (int i = 0; i < 4; ++i) {
            track->playerProgresses[i].currentPosition = c.positions[i];
            // Lap times of 40 s plus the id make a line traceable to its car: 00:42:00 belongs to
            // car 2, Bob. With a single lap, total and best time are equal.
            track->playerProgresses[i].lapTimes = {40.0f + static_cast<float>(i)};
            track->playerProgresses[i].bestLapTime = 40.0f + static_cast<float>(i);
        }
    }
};

TEST_P(RaceFinishedTest, WritesTheModesResultLines) {
    for (int car : GetParam().finishOrder) {
        control->RaceFinished(car);
    }
    // Compares the whole text, so a line too many fails as surely as a wrong one.
    EXPECT_EQ(overlay->ToString(), GetParam().lines);
}

// In the Duel cases the two scores add up to 3: firstPassed 2 gives 2 to 1, firstPassed 1 gives 1
// to 2. Findings prints gold for 9, silver for 7, bronze for 2 and no medal for 1. In the first
// KingOfTheHill case 30, 10, 5 and 5 make 50, and the missing 10 go to the opponents as 3, 4 and
// 3; in the second the sum is already 60 and nothing is added. Equal points share a place, and the
// next place skips: 0, 0, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, RaceFinishedTest,
    testing::Values(
        // Places go by the order of finishing, whatever the standings said.
        FinishCase{.name = "PlainRaceByFinishingOrder",
                   .finishOrder = {2, 1, 0, 3},
                   .lines = "0 Bob 00:42:00 00:42:00 | 1 Ann 00:41:00 00:41:00 | "
                            "2 You [player] 00:40:00 00:40:00 | 3 Cid 00:43:00 00:43:00",
                   .positions = {4, 3, 2, 1}},
        FinishCase{.name = "BestTimeRacesForPlaces",
                   .mode = GameMode::BestTime,
                   .finishOrder = {0},
                   .lines = "0 You [player] 00:40:00 00:40:00"},
        FinishCase{.name = "DuelWonWritesTheOpponentOnce",
                   .mode = GameMode::Duel,
                   .finishOrder = {0, 1},
                   .lines = "0 You [player] 2 00:40:00 | 1 Ann 1 00:41:00",
                   .firstPassed = 2},
        FinishCase{.name = "DuelLostOpponentFirst",
                   .mode = GameMode::Duel,
                   .finishOrder = {1, 0},
                   .lines = "0 Ann 2 00:41:00 | 1 You [player] 1 00:40:00",
                   .firstPassed = 1},
        FinishCase{.name = "DuelLostPlayerFirst",
                   .mode = GameMode::Duel,
                   .finishOrder = {0, 1},
                   .lines = "1 You [player] 1 00:40:00 | 0 Ann 2 00:41:00",
                   .firstPassed = 1},
        FinishCase{.name = "Endurance",
                   .mode = GameMode::Endurance,
                   .finishOrder = {0},
                   .lines = "0 You [player] 1234m 00:40:00",
                   .traveledDistance = 1234},
        FinishCase{.name = "DominationWon",
                   .mode = GameMode::Domination,
                   .finishOrder = {0},
                   .lines = "0 You [player] 00:12:50 00:40:00 | 1 Ann 00:07:50 00:41:00",
                   .timeAsFirst = 12.5f,
                   .timeOponentFirst = 7.5f},
        FinishCase{.name = "DominationLost",
                   .mode = GameMode::Domination,
                   .finishOrder = {0},
                   .lines = "1 You [player] 00:12:50 00:40:00 | 0 Ann 00:07:50 00:41:00",
                   .timeAsFirst = 5.0f,
                   .timeOponentFirst = 5.0f},
        FinishCase{.name = "BestSpeed",
                   .mode = GameMode::BestSpeed,
                   .finishOrder = {0},
                   .lines = "0 You [player] 233 00:40:00"},
        FinishCase{.name = "SurvivalEliminated",
                   .mode = GameMode::Survival,
                   .finishOrder = {2},
                   .lines = "2 Bob Eliminated 00:42:00",
                   .finishPlace = 2},
        FinishCase{.name = "SurvivalWinner",
                   .mode = GameMode::Survival,
                   .finishOrder = {0},
                   .lines = "0 You [player] Winner 00:40:00"},
        FinishCase{.name = "FindingsGold",
                   .mode = GameMode::Findings,
                   .finishOrder = {0},
                   .lines = "0 You [player] 9/10 (GOLD) 00:40:00",
                   .collectedFindings = 9},
        FinishCase{.name = "FindingsSilver",
                   .mode = GameMode::Findings,
                   .finishOrder = {0},
                   .lines = "0 You [player] 7/10 (SILVER) 00:40:00",
                   .collectedFindings = 7},
        FinishCase{.name = "FindingsBronze",
                   .mode = GameMode::Findings,
                   .finishOrder = {0},
                   .lines = "0 You [player] 2/10 (BRONZE) 00:40:00",
                   .collectedFindings = 2},
        FinishCase{.name = "FindingsNoMedal",
                   .mode = GameMode::Findings,
                   .finishOrder = {0},
                   .lines = "0 You [player] 1/10 00:40:00",
                   .collectedFindings = 1},
        FinishCase{.name = "OvertakeTimeLeft",
                   .mode = GameMode::Overtake,
                   .finishOrder = {1, 0},
                   .lines = "0 Ann  00:41:00 | 1 You [player] 7.50 00:40:00",
                   .positions = {2, 1, 3, 4},
                   .timeLeft = 7.5f},
        FinishCase{.name = "OvertakeUnderASecond",
                   .mode = GameMode::Overtake,
                   .finishOrder = {0},
                   .lines = "0 You [player] .25 00:40:00",
                   .timeLeft = 0.25f},
        FinishCase{.name = "OvertakeTimeUp",
                   .mode = GameMode::Overtake,
                   .finishOrder = {0},
                   .lines = "0 You [player] 0.00 00:40:00",
                   .timeLeft = -0.5f},
        // Opponents write nothing; the player's finish shares the rest of the 60 points.
        FinishCase{.name = "KingOfTheHill",
                   .mode = GameMode::KingOfTheHill,
                   .finishOrder = {1, 0},
                   .lines = "0 You [player] 30 00:40:00 | 1 Ann 13 00:41:00 | "
                            "2 Bob 9 00:42:00 | 3 Cid 8 00:43:00",
                   .kothPoints = {30, 10, 5, 5}},
        FinishCase{.name = "KingOfTheHillSharedPlaces",
                   .mode = GameMode::KingOfTheHill,
                   .finishOrder = {0},
                   .lines = "0 You [player] 20 00:40:00 | 0 Ann 20 00:41:00 | "
                            "2 Bob 10 00:42:00 | 2 Cid 10 00:43:00",
                   .kothPoints = {20, 20, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceControlTest, KingOfTheHillClosingTakesTheOpponentsOffTheTrack) {
    setup::Global::gameMode = GameMode::KingOfTheHill;
    LoadRace();
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>();
    mode->Init();
    // Adds up to 50, so closing the race has 10 points left to hand out.
    mode->kothPoints = {30, 10, 5, 5};
    AddCars(4);
    control->RaceFinished(0);
    // The shares are written back to the mode and not just to the overlay: the opponents gain 3, 4
    // and 3, and the player's 30 stay as they are.
    EXPECT_EQ(mode->kothPoints, (std::array<int, 4>{30, 13, 9, 8}));
    EXPECT_TRUE(control->cars[0]->gameObject().activeSelf());
    // Starts at 1 because the player's car has to stay in the scene.
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(control->cars[i]->gameObject().activeSelf()) << i;
    }
}

TEST_F(RaceControlTest, FindingsStopTheRaceClock) {
    setup::Global::gameMode = GameMode::Findings;
    LoadRace();
    engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>()->Init();
    AddCars(1);
    control->RaceFinished(0);
    // The flag is static and belongs to the clock as a whole, so it can be read without a timer
    // object.
    EXPECT_TRUE(race::Timer::stop);
}

TEST_F(RaceControlTest, PlayerFinishEndsDrivingAndSwitchesTheHudToResults) {
    // One training race left, so that the finish has something to use up.
    career::PlayerData::trainingRaces = 1;
    LoadRace();
    AddCars(2);
    auto* playerInput = control->cars[0]->GetComponent<IdleCarController>();
    // Shown by hand first; otherwise the check that the finish hides it would pass without the
    // finish doing anything.
    ui->placeDisplay->gameObject().SetActive(true);
    // Switches the cars' controllers on, which gives the later checks a state to change from.
    control->StartRace();
    // An opponent goes first: its finish is counted but must leave the player's controller
    // running.
    control->RaceFinished(1);
    EXPECT_TRUE(playerInput->enabled());
    EXPECT_EQ(control->racersFinishedNum, 1);
    control->RaceFinished(0);
    EXPECT_FALSE(playerInput->enabled());
    // Just the player's controller is switched off; car 1 drives on although it finished earlier.
    EXPECT_TRUE(control->cars[1]->GetComponent<IdleCarController>()->enabled());
    EXPECT_FALSE(ui->placeDisplay->gameObject().activeSelf());
    EXPECT_EQ(career::PlayerData::trainingRaces, 0);
    // The overlay appears some time after the finish, so the test waits up to 60 frames, which is
    // 1.5 s of game clock.
    RunUntil([&] { return overlay->isShowing(); }, 60);
}

TEST_F(RaceControlTest, PlayerFinishRecordsTheStatisticsAndSavesTheProfile) {
    using career::PlayerStats;
    // Keeps the preferences in a folder of the test's own, apart from any real profile.
    TempFolder folder;
    engine::PlayerPrefs::Open(folder / "prefs.db");
    career::PlayerData::Reset();  // a fresh profile: one training race
    // The Desert has no slot of its own and counts as Monza.
    setup::Global::raceData = setup::RaceData(setup::CarInfo(setup::CarModel::Vice, 2), 1);
    setup::Global::raceData->trackInfo = setup::TrackInfo(setup::TrackInfo::Track::Desert);
    LoadRace();
    AddCars(2);
    auto* speed = engine::GameObject::Create("Speed")->AddComponent<hud::SpeedDisplay>();
    // Stands in for a driven top speed: the statistics take it from the HUD's speed display when
    // the player finishes.
    speed->achievedMaxSpeed = 187;
    ui->speedDisplay = speed;
    control->StartRace();
    control->RaceFinished(1);
    EXPECT_EQ(PlayerStats::timesRacedOnTracks[0], 0) << "an opponent's finish is not the player's";
    control->RaceFinished(0);

    EXPECT_EQ(PlayerStats::timesRacedOnTracks[0], 1);
    EXPECT_EQ(PlayerStats::timesRacedWithCars[5][2], 1);
    EXPECT_EQ(PlayerStats::maxSpeed, 187);
    EXPECT_EQ(career::PlayerData::trainingRaces, 0);
    // Both records are on disk at once: the profile without its training race.
    const auto disk = engine::PreferenceStore::Open(folder / "prefs.db");
    EXPECT_EQ(disk->GetString("Player"), "You;0;000000000000000;0;You;0;0");
    // The same numbers as above in saved form: the first track counter is 1, the last car group
    // has its 1 at index 2, and 187 closes the record.
    EXPECT_EQ(disk->GetString("PlayerStats"),
              "1.0.0.0.0.0;0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.1.0;187");
    engine::PlayerPrefs::Close();
}

TEST_F(RaceControlTest, SurvivalIgnoresFinishesAfterItsFinalResult) {
    setup::Global::gameMode = GameMode::Survival;
    LoadRace();
    engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>()->Init();
    AddCars(4);
    // Marks the final result as already written; a later finish must then neither add a line nor
    // raise racersFinishedNum.
    control->survivalPlayerFinished = true;
    control->RaceFinished(3);
    EXPECT_TRUE(overlay->lines().empty());
    EXPECT_EQ(control->racersFinishedNum, 0);
}

TEST_F(RaceControlTest, SceneCreationSetsTheRaceClock) {
    // These three settings differ from what the race uses, so the checks pass only if loading the
    // scene changes them.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Time::SetTargetFrameRate(30);
    LoadRace();
    EXPECT_EQ(GameController::instance, control);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(setup::Global::raceData->trackInfo->lapOverride, 1);
    EXPECT_EQ(hud::UIControl::instance, ui);
    // The timer woke after the HUD and writes its time label.
    EXPECT_EQ(control->timer->display, ui->timeDisplay);
}

TEST_F(RaceControlTest, SceneOpenedOnItsOwnRacesADebugRaceOnItsTrack) {
    // The scene's name carries the track. The test supplies no race data itself, and the checks
    // below expect Canyon in the data that loading has made up.
    engine.RegisterScene("Canyon Track", [this](engine::Scene&) { BuildRace(); });
    engine.LoadScene(engine.SceneIndex("Canyon Track"));
    // The data is dereferenced right after this, so a missing value has to end the test here.
    ASSERT_TRUE(setup::Global::raceData);
    const auto& data = *setup::Global::raceData;
    EXPECT_EQ(data.carInfos.size(), 4u);
    EXPECT_EQ(data.trackInfo->track, setup::TrackInfo::Track::Canyon);
    EXPECT_FALSE(data.trackInfo->reversed);
    EXPECT_EQ(data.trackInfo->additionalParam, 1);
    EXPECT_EQ(data.carInfos[0].model, setup::CarModel::Porsche911GT3);
}

struct TrackTemplateCase {
    const char* name;
    setup::TrackInfo::Track track;
    bool reversed;
    // Above zero it outranks the direction: reversed Monza with one training race loads
    // "TutorialTrack" and not "ReverseTrack".
    int trainingRaces;
    const char* controller;  // name of the track controller's object after loading
};

class LoadRaceTest : public RaceControlTest,
                     public testing::WithParamInterface<TrackTemplateCase> {};

// The object's name shows which controller is in charge: the Desert keeps "SceneTrack", the other
// cases get a controller made from a template.
TEST_P(LoadRaceTest, ReplacesTheScenesTrackControllerExceptOnTheDesert) {
    const TrackTemplateCase& c = GetParam();
    career::PlayerData::trainingRaces = c.trainingRaces;
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(c.track, c.reversed));
    LoadRace();
    // Gives the scene's own controller a frame to disappear before the controllers are counted.
    RunFrames(1);
    ASSERT_NE(control->track, nullptr);
    EXPECT_EQ(control->track->gameObject().name(), c.controller);
    // The replacement has to point back at the race controller, as the scene's own one would.
    EXPECT_EQ(control->track->control, control);
    EXPECT_EQ(control->track->lapCount, 1);
    // Two controllers in the scene would mean that the replaced one had stayed behind.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<race::TrackController>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, LoadRaceTest,
    testing::Values(
        TrackTemplateCase{"Normal", setup::TrackInfo::Track::Monza, false, 0, "NormalTrack"},
        TrackTemplateCase{"Reversed", setup::TrackInfo::Track::Monza, true, 0, "ReverseTrack"},
        TrackTemplateCase{"Training", setup::TrackInfo::Track::Monza, true, 1, "TutorialTrack"},
        TrackTemplateCase{"Desert", setup::TrackInfo::Track::Desert, false, 0, "SceneTrack"}),
    [](const auto& info) { return std::string(info.param.name); });

class GameModeSetupTest : public RaceControlTest, public testing::WithParamInterface<GameMode> {};

TEST_P(GameModeSetupTest, AttachesTheModesTemplate) {
    const GameMode mode = GetParam();
    for (const race::ModeRules* rules : race::ModeRules::All()) {
        // A mode without a template of its own has an empty path and is left out of the
        // registration.
        if (const std::string path(rules->templatePath()); !path.empty()) {
            engine::Resources::RegisterTemplate(path, ModeTemplate(path));
        }
    }
    // The scene's default mode. It has to be present even for modes that replace it, as the test
    // of a scene without one shows.
    sceneModeTemplate = ModeTemplate("SceneMode");
    setup::Global::gameMode = mode;
    // Uses the Desert, where the track controller is not replaced, so that no track template comes
    // into play.
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    ASSERT_NE(race::GameModeController::instance, nullptr);
    // Mode None keeps what the scene brings; other modes are expected under the path of their own
    // template, which ModeTemplate uses as the object's name.
    const std::string expected = mode == GameMode::None
                                     ? "SceneMode"
                                     : std::string(race::ModeRules::For(mode).templatePath());
    EXPECT_EQ(race::GameModeController::instance->gameObject().name(), expected);
    EXPECT_EQ(race::GameModeController::instance->gameMode, mode);
    EXPECT_EQ(control->gameModeTemplate->name(), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameModeSetupTest,
                         testing::Values(GameMode::None, GameMode::Duel, GameMode::Endurance,
                                         GameMode::Domination, GameMode::BestSpeed,
                                         GameMode::Survival, GameMode::Findings, GameMode::BestTime,
                                         GameMode::Overtake, GameMode::KingOfTheHill,
                                         GameMode::LapRace3x));

// The counterpart of the test above: the Duel template is registered, but sceneModeTemplate is
// left unset, and that alone keeps a mode from being attached.
TEST_F(RaceControlTest, SceneWithoutAModeTemplateRunsNoMode) {
    setup::Global::gameMode = GameMode::Duel;
    engine::Resources::RegisterTemplate("GameModes/CountryDuel", ModeTemplate("Duel"));
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    EXPECT_EQ(race::GameModeController::instance, nullptr);
}

// StartCountdown at game time t: "3" at t + 1, "2" at t + 2, "1" at t + 3, "GO!" and the
// race at t + 4, the display gone at t + 5. At 60 frames per second and time scale 1.5 a
// frame is 0.025 s of game clock; the checks sit between the steps.
TEST_F(RaceControlTest, CountdownAndStartFollowTheFourSecondSchedule) {
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    AddCars(2);
    engine::GameObject& display = ui->countdown->gameObject();
    control->StartCountdown();
    EXPECT_TRUE(display.activeSelf());

    // Frames are counted from StartCountdown and not from the previous step.
    struct Step {
        int frame;
        const char* text;
        bool started;
    };
    // In game time the steps are 0.5, 1.5, 2.5, 3.5, 3.95, 4.05 and 4.95 s. Frames 158 and 162 lie
    // 0.05 s on either side of the start at 4 s, so a start that is slightly early or late fails.
    const Step kSteps[] = {{20, "", false},   {60, "3", false},  {100, "2", false},
                           {140, "1", false}, {158, "1", false}, {162, "GO!", true},
                           {198, "GO!", true}};
    int frame = 0;
    for (const Step& step : kSteps) {
        // The steps hold absolute frames, so the difference is run: from 60 to 100 that is 40 more
        // frames.
        RunFrames(step.frame - frame);
        frame = step.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(display.activeSelf());
        EXPECT_EQ(countdownText->text(), step.text);
        EXPECT_EQ(control->raceStarted, step.started);
        EXPECT_EQ(race::Timer::isRunning, step.started);
        // The controllers have to come on together with the clock; a car that could drive during
        // "1" would fail here.
        for (const auto& car : control->cars) {
            EXPECT_EQ(car->GetComponent<IdleCarController>()->enabled(), step.started);
        }
    }
    // Frame 204 is 5.1 s, just after the display is due to go.
    RunFrames(204 - frame);
    EXPECT_FALSE(display.activeSelf());
}

TEST_F(RaceControlTest, CountdownSoundsADigitAndTheGo) {
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    engine::AudioSource* source = ui->countdown->audioSource.get();
    ASSERT_NE(source, nullptr);
    // 48000 samples at 48000 per second make a clip of one second, long enough to be still playing
    // when it is checked.
    auto digit = std::make_shared<engine::AudioClip>("digit", std::vector<float>(48000), 1, 48000);
    auto go = std::make_shared<engine::AudioClip>("go", std::vector<float>(48000), 1, 48000);
    // The order matters: the first clip sounds for the digits and the second for the "GO!".
    ui->countdown->soundClips = {digit, go};
    RunFrames(1);
    ui->PlayCountdown();
    // After 20 frames, 0.5 s, the countdown is in its blank second; 40 more reach 1.5 s, half a
    // second into the "3".
    RunFrames(20);
    EXPECT_FALSE(source->isPlaying());
    RunFrames(40);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(RaceControlTest, CountdownPlayedAgainStartsFromTheBlankSecond) {
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    // Covers both ways of starting over: after a Reset, and while the earlier countdown is still
    // running.
    for (bool resetFirst : {true, false}) {
        SCOPED_TRACE(resetFirst ? "after Reset" : "while running");
        ui->PlayCountdown();
        RunFrames(60);  // "3" is up, "2" is next
        ASSERT_EQ(countdownText->text(), "3");
        if (resetFirst) {
            ui->countdown->Reset();
        }
        ui->PlayCountdown();
        RunFrames(20);
        // The old "3" is still the label's text but fully transparent, so the blank second shows
        // in the alpha and not in the text.
        EXPECT_NEAR(countdownText->GetAlpha(), 0.0f, 1e-5f);
        EXPECT_EQ(countdownText->text(), "3");
        RunFrames(40);  // 1.5 s after the new start
        // The first countdown would be at 3 s by now and past its "2"; a "3" here proves that its
        // remaining steps were dropped.
        EXPECT_EQ(countdownText->text(), "3");
        RunFrames(40);
        EXPECT_EQ(countdownText->text(), "2");
        // Leaves a stopped countdown and an empty label, so the second pass cannot meet its "3"
        // through leftovers of the first.
        ui->countdown->Reset();
        countdownText->SetText("");
    }
}

TEST_F(RaceControlTest, TrainingRaceStartsWithoutATap) {
    career::PlayerData::trainingRaces = 1;
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    EXPECT_TRUE(ui->countdown->gameObject().activeSelf());
    // The race starts 4 s into the countdown, which is 160 frames; the limit of 170 leaves ten to
    // spare.
    RunUntil([&] { return control->raceStarted; }, 170);
}

TEST_F(RaceControlTest, NormalRaceWaitsForTheTap) {
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    // 300 frames are 7.5 s, longer than the whole countdown of 5 s, so one that had started by
    // itself would have been noticed.
    RunFrames(300);
    EXPECT_FALSE(control->raceStarted);
    EXPECT_FALSE(ui->countdown->gameObject().activeSelf());
}

TEST_F(RaceControlTest, RestartReloadsTheSceneAfterAQuarterSecondWithNewOpponents) {
    setup::Global::gameMode = GameMode::Duel;
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    sceneModeTemplate = ModeTemplate("SceneMode");
    engine::Resources::RegisterTemplate("GameModes/CountryDuel", ModeTemplate("Duel"));
    LoadRace();
    RunFrames(1);
    // This and the flag below are marks from the old race that RestartGame has to clear at once,
    // before the scene reloads.
    race::GameModeController::instance->firstPassed = 2;
    control->playerFinishedFirst = true;
    // Marks the controller of the first load: a reloaded one starts fresh, wherever it lives.
    control->racersFinishedNum = 99;
    // A copy, not a reference: the restart replaces the opponents in the race data, and the old
    // ones are needed for comparison.
    const auto opponentsBefore = setup::Global::raceData->carInfos;
    engine::Time::SetTimeScale(0.0f);  // a help screen had stopped the clock

    control->RestartGame();
    // With the clock at 0 no game time would pass and the delayed reload would not come due, so
    // the restart has to set the scale back first.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    // The override is -1 between the restart and the reload; the new scene sets it to 1 again, as
    // the last check shows.
    EXPECT_EQ(setup::Global::raceData->trackInfo->lapOverride, -1);
    EXPECT_FALSE(control->playerFinishedFirst);
    EXPECT_EQ(race::GameModeController::instance->firstPassed, 0);
    const auto& after = setup::Global::raceData->carInfos;
    ASSERT_EQ(after.size(), opponentsBefore.size());
    bool changed = false;
    // Starts at 1 because entry 0 is the player, who keeps the car. One difference in model, skin
    // or name is enough, since a new draw may repeat some opponents.
    for (size_t i = 1; i < after.size(); ++i) {
        changed |= after[i].model != opponentsBefore[i].model ||
                   after[i].skin != opponentsBefore[i].skin ||
                   after[i].name != opponentsBefore[i].name;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(after[0].model, opponentsBefore[0].model);

    // Nine frames stay just below the quarter second; a tenth would reach 0.25 s.
    RunFrames(9);  // 0.225 s
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_EQ(GameController::instance->racersFinishedNum, 99) << "reloaded too early";
    RunUntil(
        [&] {
            // The instance may be null while one scene gives way to the next, so it is tested
            // before use. A count of 0 instead of 99 marks the new controller.
            return GameController::instance != nullptr &&
                   GameController::instance->racersFinishedNum == 0;
        },
        20);
    // The race data names the Desert, yet the scene expected is the Monza one: the reload does not
    // choose its scene by the track in the data.
    EXPECT_EQ(engine.activeScene().name(), "Monza Track");
    EXPECT_EQ(setup::Global::raceData->trackInfo->lapOverride, 1);
}

TEST_F(RaceControlTest, QuitToMainUsesUpATrainingRaceAndLoadsTheMenu) {
    TempFolder folder;
    engine::PlayerPrefs::Open(folder / "prefs.db");
    // Two, so that a count lowered by one can be told from one set to zero.
    career::PlayerData::trainingRaces = 2;
    setup::Global::raceData = setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    LoadRace();
    RunFrames(1);
    control->QuitToMain();
    // The menu scene takes over during the next frame, not inside QuitToMain.
    RunFrames(1);
    EXPECT_EQ(engine.activeScene().name(), "Main");
    EXPECT_EQ(career::PlayerData::trainingRaces, 1);
    // The pointer must not outlive the race scene, or menu code would find a controller that no
    // longer exists.
    EXPECT_EQ(GameController::instance, nullptr);
    // Saved with the profile.
    EXPECT_EQ(engine::PreferenceStore::Open(folder / "prefs.db")->GetString("Player"),
              "You;0;000000000000000;0;You;1;0");
    engine::PlayerPrefs::Close();
}

TEST_F(RaceControlTest, FinishLineMovesOnlyForDomination) {
    for (GameMode mode : {GameMode::Domination, GameMode::Duel, GameMode::None}) {
        setup::Global::gameMode = mode;
        auto* line = engine::GameObject::Create("FinishLine");
        // A position unlike the Domination one, so that a line left alone can be told from a moved
        // one.
        line->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        line->AddComponent<race::FinishLineController>();
        // The line is moved when its component starts, which takes a frame; the mode therefore has
        // to be set before that.
        RunFrames(1);
        EXPECT_TRUE(Near(line->transform().localPosition(),
                         mode == GameMode::Domination ? glm::vec3(-537.9615f, 13.2504f, 18.3199f)
                                                      : glm::vec3(1.0f, 2.0f, 3.0f)))
            << static_cast<int>(mode);
    }
}

// Real cars from the car catalogue on the Desert, whose scene keeps its own track controller
// (here with a row of buoys).
class SpawnedCarsTest : public RaceControlTest {
protected:
    SpawnedCarsTest() {
        // Real cars have bodies and drivetrains, so unlike the idle cars of the other tests they
        // need the physics system, and their assets have to be registered before a race loads.
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        vehicle::CarCatalogue::RegisterAssets();
        setup::Global::raceData =
            setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
    }

    // Sets twenty buoys at x = 0, 10, up to 190, facing along +x, the way their index rises. Call
    // it once per test, after any change to the training count, since it loads the race.
    void LoadWithBuoys() {
        LoadRace();
        for (int i = 0; i < 20; ++i) {
            auto* buoy = engine::GameObject::Create("Buoy", &track->transform());
            buoy->transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            buoy->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            track->buoys.push_back(&buoy->transform());
        }
        speed = engine::GameObject::Create("Speed")->AddComponent<hud::SpeedDisplay>();
        // Assigned before the frame below, in which the race connects the display to the player's
        // drivetrain.
        ui->speedDisplay = speed;
        RunFrames(1);
    }

    // Looks through the car's children as well, and gives null if there is no controller, which
    // the first test checks before using it.
    engine::CarController* Controller(int car) const {
        return control->cars[car]->GetComponentInChildren<engine::CarController>(true);
    }

    hud::SpeedDisplay* speed = nullptr;
};

TEST_F(SpawnedCarsTest, EveryEntryBecomesACarThatWaitsForTheStart) {
    LoadWithBuoys();
    const auto& entries = setup::Global::raceData->carInfos;
    // Checked fatally, because the loop below uses one index for both lists.
    ASSERT_EQ(control->cars.size(), entries.size());
    for (size_t i = 0; i < control->cars.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(control->cars[i], nullptr);
        EXPECT_EQ(control->cars[i]->id, static_cast<int>(i));
        EXPECT_EQ(control->cars[i]->playerName, entries[i].name);
        ASSERT_NE(Controller(i), nullptr);
        EXPECT_FALSE(Controller(i)->enabled());
        // Car 0 is driven by the player and the rest by the computer.
        EXPECT_EQ(Controller(i)->aiControlled, i != 0);
    }
    auto* playerDrivetrain = control->cars[0]->GetComponentInChildren<engine::Drivetrain>(true);
    EXPECT_EQ(speed->drivetrain.get(), playerDrivetrain);
    // The display's range follows the player's car: a veloLimit of 50 would give 360.
    EXPECT_FLOAT_EQ(speed->maxSpeed, playerDrivetrain->veloLimit * 7.2f);

    control->StartRace();
    for (size_t i = 0; i < control->cars.size(); ++i) {
        EXPECT_TRUE(Controller(i)->enabled()) << i;
    }
}

TEST_F(SpawnedCarsTest, TrainingRaceWithoutNetworkRunsThePlayerAlone) {
    // Set before the race loads, since the number of cars is settled by then.
    career::PlayerData::trainingRaces = 1;
    LoadWithBuoys();
    EXPECT_EQ(control->cars.size(), 1u);
}

TEST_F(SpawnedCarsTest, ResetPutsTheCarAboveItsNearestBuoyFacingAlong) {
    LoadWithBuoys();
    control->StartRace();
    vehicle::Car& car = *control->cars[2];
    // Between the buoys at x = 50 and x = 60 and closer to the first, so the car must land at x =
    // 50, at z = 0 and one unit above the buoy.
    car.transform().SetPosition({52.0f, 3.0f, 4.0f});
    control->ResetPlayerCar(2);
    EXPECT_TRUE(Near(car.transform().position(), {50.0f, 1.0f, 0.0f}, 1e-3f));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f);

    // Driven against the buoys' index, the car faces the way the race goes.
    control->track->isReverse = true;
    // Moved away again, so that the second reset has a car to bring back and the new heading comes
    // from it.
    car.transform().SetPosition({52.0f, 3.0f, 4.0f});
    control->ResetPlayerCar(2);
    // The buoy's 90 degrees plus a half turn for the reversed race.
    EXPECT_NEAR(car.transform().eulerAngles().y, 270.0f, 1e-3f);
}

// Two presses within the cooldown reset the car once.
TEST_F(SpawnedCarsTest, ResetButtonResetsThePlayerOncePerSecond) {
    LoadWithBuoys();
    control->StartRace();
    vehicle::Car& player = *control->cars[0];
    player.transform().SetPosition({101.0f, 5.0f, 3.0f});
    // Goes through the HUD's action and not ResetPlayerCar, because the cooldown applies to the
    // button: the test before this one resets a car directly.
    ui->InvokeAction("ResetCarAction");
    EXPECT_TRUE(Near(player.transform().position(), {100.0f, 1.0f, 0.0f}, 1e-3f));

    RunFrames(20);  // half a second of game clock
    player.transform().SetPosition({121.0f, 5.0f, 3.0f});
    ui->InvokeAction("ResetCarAction");
    // The press comes 0.5 s after the first and is ignored, so the car stays exactly where it was
    // put.
    EXPECT_TRUE(Near(player.transform().position(), {121.0f, 5.0f, 3.0f}, 1e-3f));

    // 42 frames in all are 1.05 s since the reset that worked. The ignored press must not restart
    // the cooldown, or just 0.55 s would have passed and this third press would fail too.
    RunFrames(22);
    ui->InvokeAction("ResetCarAction");
    EXPECT_TRUE(Near(player.transform().position(), {120.0f, 1.0f, 0.0f}, 1e-3f));
}

struct HundredthsCase {
    float value;
    const char* text;
};

// Values are rounded and not cut off: 99.996 becomes "100.00" and 0.004 becomes ".00". The zero
// before the point goes whenever the whole part is 0, as in ".25".
TEST(FormatHundredthsTest, KeepsTwoDecimalsAndDropsALeadingZero) {
    const HundredthsCase kCases[] = {
        {7.5f, "7.50"}, {0.25f, ".25"}, {12.0f, "12.00"}, {0.004f, ".00"}, {99.996f, "100.00"}};
    for (const auto& c : kCases) {
        EXPECT_EQ(GameController::FormatHundredths(c.value), c.text) << c.value;
    }
}

}  // namespace
