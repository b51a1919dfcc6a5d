/*
 * Drives the race HUD from the layout chosen for a mode through start, pause and back button to
 * the finish banner and the results. Tests set shared state such as the mode, the race data or the
 * training count first, because InitUi builds the layout from it, then call actions and compare
 * which named objects are visible. A frame is a sixtieth of a second and the race clock runs at
 * 1.5, so 40 frames make one second of game time.
 */
#include <map>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "career/PlayerData.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/EscapeButtonHandler.h"
#include "support/NamedCases.h"

namespace {

using setup::GameMode;

// Holds only the differences a mode makes to the scene: what it switches on and what it switches
// off.
struct LayoutCase {
    GameMode mode;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

// The test library finds this by argument lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode);
}

class LayoutTest : public HudTest, public testing::WithParamInterface<LayoutCase> {};

// Everything not listed keeps its scene visibility.
TEST_P(LayoutTest, ShowsAndHidesTheModesPanels) {
    const LayoutCase& c = GetParam();
    setup::Global::gameMode = c.mode;
    // Has to be read before InitUi, while the objects still have the scene's own visibility. The
    // whole map is compared afterwards, so a panel changed by mistake fails too. For Duel it
    // expects duelPanel on, timePanel off and the rest as found.
    std::map<std::string, bool> expected = Visibility();
    for (const auto& name : c.shown) {
        expected[name] = true;
    }
    for (const auto& name : c.hidden) {
        expected[name] = false;
    }
    InitUi();
    EXPECT_EQ(Visibility(), expected);
    EXPECT_FALSE(ui->isTutorial);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LayoutTest,
    testing::Values(LayoutCase{GameMode::None, {}, {}},
                    LayoutCase{GameMode::Duel, {"duelPanel"}, {"timePanel"}},
                    LayoutCase{
                        GameMode::Endurance, {"endurancePanel"}, {"lapPanel", "placeDisplay"}},
                    LayoutCase{GameMode::Domination,
                               {"dominationPlayer", "dominationOponent"},
                               {"timePanel", "lapPanel"}},
                    LayoutCase{GameMode::BestSpeed, {"bestSpeedPanel"}, {"placeDisplay"}},
                    LayoutCase{GameMode::Survival, {"timePanel"}, {}},
                    LayoutCase{GameMode::Findings, {"findingsPanel"}, {"placeDisplay"}},
                    LayoutCase{GameMode::BestTime, {}, {"lapPanel"}},
                    LayoutCase{GameMode::Overtake, {}, {}},
                    LayoutCase{GameMode::KingOfTheHill, {"points_Koth"}, {"timePanel"}},
                    LayoutCase{GameMode::LapRace3x, {}, {}}));

TEST_F(HudTest, TrainingRaceHidesLapTimeAndBestLapAndIgnoresTheMode) {
    career::PlayerData::trainingRaces = 1;
    // Duel would normally show duelPanel; it stays hidden below because the training race takes
    // precedence over the mode.
    setup::Global::gameMode = GameMode::Duel;
    InitUi();
    EXPECT_TRUE(ui->isTutorial);
    EXPECT_FALSE(Shown("lapPanel"));
    EXPECT_FALSE(Shown("timePanel"));
    EXPECT_FALSE(Shown("bestLapDisplay"));
    EXPECT_FALSE(Shown("duelPanel"));
    EXPECT_TRUE(ui->raceFinishedOverlay->tutorialForm());
}

// Whatever the mode's layout showed, the results open on a screen without the race's
// displays: no lap, clock, position, best lap or mode label is left to show through.
TEST_F(HudTest, TheResultsTakeEveryRaceDisplayAwayInEveryMode) {
    const GameMode modes[] = {GameMode::None,          GameMode::Duel,      GameMode::Endurance,
                              GameMode::Domination,    GameMode::BestSpeed, GameMode::Survival,
                              GameMode::Findings,      GameMode::BestTime,  GameMode::Overtake,
                              GameMode::KingOfTheHill, GameMode::LapRace3x};
    const std::vector<std::string> displays = {"lapDisplay",   "timeDisplay",      "bestLapDisplay",
                                               "placeDisplay", "firstPassed_duel", "metersStat",
                                               "playerFirst",  "oponentFirst",     "passSpeed",
                                               "collected",    "points_Koth"};
    // One HUD serves all the modes in turn, so the scene's visibility is saved here and put back
    // before each one. Otherwise a panel hidden for one mode would still be hidden for the next
    // and prove nothing.
    const std::map<std::string, bool> laidOut = Visibility();
    for (const GameMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        for (const auto& [name, shown] : laidOut) {
            objects.at(name)->SetActive(shown);
        }
        setup::Global::gameMode = mode;
        InitUi();
        // Asks for the position display after the layout is done, so the results also have to
        // clear something switched on late.
        ui->ShowPosition();
        ui->ShowResultOverlay();
        EXPECT_TRUE(ui->raceFinishedOverlay->isShowing());
        for (const std::string& name : displays) {
            // Looks at the whole parent chain, so a display also counts as gone when the panel
            // around it is off.
            EXPECT_FALSE(objects.at(name)->activeInHierarchy()) << name;
        }
        // Closes the results again, so that the check that they are showing means something for
        // the next mode.
        ui->raceFinishedOverlay->Toggle(false);
    }
}

TEST_F(HudTest, TutorialLabelsFlipSixTimesThenStayShown) {
    career::PlayerData::trainingRaces = 1;
    InitUi();
    // Started hidden: the first flip is at once, the next five a second apart. Sampled half
    // way between the flips.
    std::vector<bool> seen{Shown("tutorialLabels")};
    RunFrames(20);
    // The samples fall at 1.5 s, 2.5 s and so on up to 8.5 s of game time.
    for (int second = 0; second < 8; ++second) {
        RunFrames(40);  // one second of game clock at 1.5
        seen.push_back(Shown("tutorialLabels"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false, true, true, true}));
    // Six flips end hidden: shown at 0, 2 and 4 s, hidden at 1, 3 and 5 s. A seventh step
    // therefore shows the labels for good, and it is counted as well.
    EXPECT_EQ(ui->tutorialBlinkedTimes, 7);
}

struct PositionCase {
    setup::TrackInfo::Track track;
    int cars;
    bool shown;
};

class PositionTest : public HudTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, PositionShowsTheFrameAfterTheStartWithRivalsOffTheDesert) {
    const PositionCase& c = GetParam();
    // The race data takes the number of rivals, so the player's own car is subtracted: 4 cars are
    // 3 rivals, and 1 car leaves none.
    setup::Global::raceData = setup::RaceData(c.cars - 1, setup::TrackInfo(c.track));
    // Hidden beforehand, so that only the race start can be what shows it.
    objects["placeDisplay"]->SetActive(false);
    InitUi();
    ui->SetForRaceStarted();
    EXPECT_TRUE(ui->resetAvailable);
    // The start makes the reset available at once but leaves the position to the next frame.
    EXPECT_FALSE(Shown("placeDisplay"));
    RunFrames(1);
    EXPECT_EQ(Shown("placeDisplay"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionTest,
                         testing::Values(PositionCase{setup::TrackInfo::Track::Monza, 4, true},
                                         PositionCase{setup::TrackInfo::Track::Monza, 2, true},
                                         PositionCase{setup::TrackInfo::Track::Monza, 1, false},
                                         PositionCase{setup::TrackInfo::Track::Desert, 4, false}));

TEST_F(HudTest, ResetButtonWaitsForTheStartAndCoolsDownForOneSecond) {
    InitUi();
    EXPECT_FALSE(ui->resetAvailable);
    // The return value says that an action of this name was found, not that it did anything: the
    // reset is still unavailable.
    EXPECT_TRUE(ui->InvokeAction("ResetCarAction"));
    EXPECT_FALSE(ui->resetAvailable);

    ui->SetForRaceStarted();
    ui->InvokeAction("ResetCarAction");
    EXPECT_FALSE(ui->resetAvailable);
    RunFrames(39);  // 0.975 s of game clock
    // A press during the cooldown must not restart it. Two more frames reach 1.025 s after the
    // first press, which is enough only if this one was ignored.
    ui->InvokeAction("ResetCarAction");
    EXPECT_FALSE(ui->resetAvailable);
    RunFrames(2);
    EXPECT_TRUE(ui->resetAvailable);
}

TEST_F(HudTest, PauseStopsTheClockOnlyOnceTheRaceRunsAndResumeRestoresTheRaceScale) {
    InitUi();
    RunFrames(1);
    // Before the start the menu action neither stops the clock nor opens the overlay.
    ui->InvokeAction("MenuAction");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(Shown("exitOverlay"));

    Control().raceStarted = true;
    engine::Time::SetTimeScale(0.7f);  // a help screen slowed it
    ui->InvokeAction("MenuAction");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("exitOverlay"));
    ui->InvokeAction("CancelExitAction");
    // Resuming sets the race's fixed 1.5 and does not bring back the 0.7 that was in force before
    // the pause.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_FALSE(Shown("exitOverlay"));
}

TEST_F(HudTest, HelpScreensCloseThePauseMenu) {
    InitUi();
    Control().raceStarted = true;
    ui->MenuAction();
    ui->CheckPauseMenuStatus();
    EXPECT_FALSE(Shown("exitOverlay"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

// The back button, first matching rule wins.
struct BackCase {
    const char* name;
    bool resultsShowing;
    bool exitShowing;
    bool raceStarted;
    // Outcome.
    bool leftForMain;
    // Compared only when the race scene is still the active one.
    bool exitShownAfter;
    float timeScaleAfter;
};

class BackButtonTest : public HudTest, public testing::WithParamInterface<BackCase> {};

// Several conditions can hold at once, and then the order of the rules decides. In the first case
// both the results and the exit overlay are showing, and the results win: the press leaves for the
// menu instead of resuming.
TEST_P(BackButtonTest, FollowsTheFirstMatchingRule) {
    const BackCase& c = GetParam();
    InitUi();
    RunFrames(1);
    Control().raceStarted = c.raceStarted;
    ui->raceFinishedOverlay->Toggle(c.resultsShowing);
    objects["exitOverlay"]->SetActive(c.exitShowing);
    // An open exit overlay goes with a stopped clock, so a scale of 1.5 afterwards shows that the
    // press really resumed the race.
    engine::Time::SetTimeScale(c.exitShowing ? 0.0f : 1.5f);

    EscapeButtonHandler::EscapePressed();
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName() == "Main", c.leftForMain);
    if (!c.leftForMain) {
        EXPECT_EQ(Shown("exitOverlay"), c.exitShownAfter);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BackButtonTest,
    testing::Values(BackCase{"ResultsLeaveForTheMenu", true, true, true, true, false, 1.5f},
                    BackCase{"ExitOverlayResumes", false, true, true, false, false, 1.5f},
                    BackCase{"RunningRacePauses", false, false, true, false, true, 0.0f},
                    BackCase{"BeforeTheStartNothing", false, false, false, false, false, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The HUD joins the back stack when it is enabled and leaves it when disabled. The size of 1 at
// the end shows that switching it on again adds it once.
TEST_F(HudTest, BackButtonReachesTheHudOnlyWhileItIsActive) {
    InitUi();
    EXPECT_EQ(EscapeButtonHandler::backStack.back(), ui);
    ui->gameObject().SetActive(false);
    EXPECT_TRUE(EscapeButtonHandler::backStack.empty());
    ui->gameObject().SetActive(true);
    EXPECT_EQ(EscapeButtonHandler::backStack.size(), 1u);
}

class LeaveActionTest : public HudTest, public testing::WithParamInterface<const char*> {};

// Each name is looked up as a string, so it has to match the action's spelling exactly.
TEST_P(LeaveActionTest, LoadsTheMenu) {
    InitUi();
    RunFrames(1);
    // Makes sure the race scene is active first, or arriving at the menu would prove nothing.
    ASSERT_EQ(ActiveSceneName(), "Monza Track");
    EXPECT_TRUE(ui->InvokeAction(GetParam()));
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "Main");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveActionTest,
                         testing::Values("BackToMenuAction", "ConfirmExitAction", "RateLater",
                                         "RaterThanks"));

// The pause sets the time scale to 0, and that scale is global and outlasts the scene. Leaving
// without restoring it would open the menu with its clock stopped.
TEST_F(HudTest, ConfirmingTheExitRestoresTheClock) {
    InitUi();
    Control().raceStarted = true;
    ui->MenuAction();
    ui->ConfirmExitAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_EQ(ActiveSceneName(), "Main");
}

TEST_F(HudTest, HelpAndAuxCamActionsFlipTheirObjects) {
    InitUi();
    auto* auxCam = engine::GameObject::Create("AuxCam");
    Control().auxCam = auxCam;
    // Help starts hidden and the extra camera starts active, so one press moves them in opposite
    // directions and the second brings both back.
    ui->InvokeAction("HelpAction");
    ui->InvokeAction("AuxCamAction");
    EXPECT_TRUE(Shown("ingameHelp"));
    EXPECT_FALSE(auxCam->activeSelf());
    ui->InvokeAction("HelpAction");
    ui->InvokeAction("AuxCamAction");
    EXPECT_FALSE(Shown("ingameHelp"));
    EXPECT_TRUE(auxCam->activeSelf());
}

// The banner: text in over 0.5 s, parts in from 0.5 s to 1 s ("Overlay" parts to 191/255),
// then the results open and the text fades out over 0.25 s.
TEST_F(HudTest, FinishBannerFadesInThenOpensTheResults) {
    InitUi();
    engine::GameObject* banner = Panel("raceFinished", &ui->gameObject(), false);
    auto* overlayPart = Panel("shade", banner)->AddComponent<engine::MeshRenderer>();
    overlayPart->gameObject().SetTag("Overlay");
    auto* plainPart = Panel("stripe", banner)->AddComponent<engine::MeshRenderer>();
    // A colour with three different channels, so the check on blue further down shows that the
    // fade changes alpha and keeps the colour.
    plainPart->material()->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* text = Label("raceFinishedText", banner);
    // The test's own banner takes the place of the HUD's before the finish is announced, so every
    // faded part is known here.
    ui->raceFinished = banner;
    ui->raceFinishedText = &text->gameObject();

    ui->SetForPlayerFinished();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FALSE(Shown("placeDisplay"));
    EXPECT_FALSE(Shown("timeDisplay"));
    // Only the clock's display goes; the panel around it stays.
    EXPECT_TRUE(Shown("timePanel"));
    EXPECT_FLOAT_EQ(plainPart->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(plainPart->material()->color().b, 0.6f);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 0.0f);

    RunFrames(18);  // 0.45 s
    // The text fade is linear: 0.45 s of 0.5 s gives 0.9. The parts have not begun yet.
    EXPECT_NEAR(text->GetAlpha(), 0.9f, 1e-3f);
    EXPECT_FLOAT_EQ(plainPart->GetAlpha(), 0.0f);
    EXPECT_FALSE(ui->raceFinishedOverlay->isShowing());
    RunFrames(24);  // 1.05 s
    EXPECT_NEAR(plainPart->GetAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(overlayPart->GetAlpha(), 191.0f / 255.0f, 1e-4f);
    // The results open once the parts are fully in, without waiting for the text to fade out.
    EXPECT_TRUE(ui->raceFinishedOverlay->isShowing());
    RunFrames(12);  // 1.35 s
    EXPECT_NEAR(text->GetAlpha(), 0.0f, 1e-4f);
    // The banner object stays active; only its text has faded.
    EXPECT_TRUE(banner->activeSelf());
}

}  // namespace
