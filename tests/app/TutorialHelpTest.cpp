// The tutorial race as a new player meets it, headless through the engine: the three help
// cards on the game clock, each closed by a tap, a key or a gamepad button, with the race held
// still, the sound muted through the options and the back button doing nothing while one shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PrefsKeys.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/EscapeButtonHandler.h"
#include "hud/FirstTimeHelp.h"
#include "hud/HelpController.h"
#include "hud/UIControl.h"
#include "menus/StageRaceSetup.h"
#include "race/GameController.h"
#include "race/Timer.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "vehicle/Car.h"

namespace app {
namespace {

using hud::HelpController;
using Prefs = engine::PlayerPrefs;

constexpr float kMusic = 0.6f;
constexpr float kSound = 0.4f;
// One frame of game clock at the race's scale.
constexpr double kFrame = 1.5 / 60.0;

enum class Card { None, Pedals, Steering, Reset };

class TutorialRaceTest : public EngineTest {
protected:
    void StartRace(bool tutorial) {
        Prefs::Open(folder / "prefs.db");
        auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        career::Options::SetMusicVolume(kMusic);
        career::Options::SetSoundVolume(kSound);
        // A fresh profile: its one training race is the tutorial the menus start, or a
        // training race set up otherwise.
        career::PlayerData::trainingRaces = 1;
        menus::StageRaceSetup::TutorialRace();
        setup::Global::isTrialRace = tutorial;
        GameScenes::RegisterAll(engine);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Monza Track"));
        control = race::GameController::instance;
        ASSERT_NE(control, nullptr);
        ui = hud::UIControl::instance;
        ASSERT_NE(ui, nullptr);
        help = ui->helpController.get();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 400));
        raceStartedAt = engine::Time::time();
    }
    void TearDown() override { Prefs::Close(); }

    Card Showing() const {
        if (help->helpPedalsObj->activeSelf()) {
            return Card::Pedals;
        }
        if (help->helpSteeringObj->activeSelf()) {
            return Card::Steering;
        }
        return help->helpResetObj->activeSelf() ? Card::Reset : Card::None;
    }
    // Runs until a card shows and returns the game time it came at.
    double UntilCard(Card card, int maxFrames) {
        EXPECT_TRUE(RunUntil([&] { return Showing() != Card::None; }, maxFrames));
        EXPECT_EQ(Showing(), card);
        return engine::Time::time();
    }
    int64_t Next() const { return engine::Time::frameCount() + 1; }

    // What the player has set, in memory and in the store.
    void ExpectVolumes(float music, float sound) const {
        EXPECT_FLOAT_EQ(career::Options::MusicVolume(), music);
        EXPECT_FLOAT_EQ(career::Options::SoundVolume(), sound);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(career::PrefsKeys::optionsMusicVol, -1.0f), music);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(career::PrefsKeys::optionsSoundVol, -1.0f), sound);
    }

    TempFolder folder;
    engine::ScriptedInputSource* script = nullptr;
    race::GameController* control = nullptr;
    hud::UIControl* ui = nullptr;
    HelpController* help = nullptr;
    double raceStartedAt = 0.0;
};

// How the player closes a card.
enum class Close { Finger, FingerInACorner, Enter, Space, GamepadA };

struct CloseCase {
    const char* name;
    Close how;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialCardsTest : public TutorialRaceTest, public testing::WithParamInterface<CloseCase> {
protected:
    // Returns the game time the card closed at.
    double CloseCard() {
        const int64_t at = Next();
        switch (GetParam().how) {
            case Close::Finger:
                script->Tap(at, {640.0f, 360.0f});
                break;
            case Close::FingerInACorner:
                script->Tap(at, {30.0f, 30.0f});
                break;
            case Close::Enter:
                script->TapKey(at, engine::KeyCode::Return);
                break;
            case Close::Space:
                script->TapKey(at, engine::KeyCode::Space);
                break;
            case Close::GamepadA:
                script->SetDeviceButton(at, "A", true);
                script->SetDeviceButton(at + 1, "A", false);
                break;
        }
        EXPECT_TRUE(RunUntil([&] { return Showing() == Card::None; }, 3));
        return engine::Time::time();
    }

    // A card is up: half a second of real time passes, the back button is pressed, then the
    // card is closed. Returns the game time it closed at.
    double WhileShowing(Card card) {
        SCOPED_TRACE(static_cast<int>(card));
        const glm::vec3 carAt = control->cars[0]->transform().position();
        const float raceClock = race::Timer::time;
        RunFrames(30);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), HelpController::timePauseScale);
        EXPECT_LT(race::Timer::time - raceClock, 1e-4f) << "the race clock stands";
        EXPECT_LT(glm::length(control->cars[0]->transform().position() - carAt), 1e-3f);
        ExpectVolumes(0.0f, 0.0f);

        script->TapKey(Next(), engine::KeyCode::Escape);
        RunFrames(3);
        EXPECT_EQ(Showing(), card) << "the back button does nothing under a card";
        EXPECT_FALSE(ui->exitOverlay->activeSelf());
        EXPECT_FALSE(engine::Application::quitRequested());

        const double closedAt = CloseCard();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), race::GameController::kTimeScale);
        ExpectVolumes(kMusic, kSound);
        EXPECT_TRUE(EscapeButtonHandler::canShowPause);
        return closedAt;
    }
};

TEST_P(TutorialCardsTest, ThreeCardsOnTheGameClockEachClosedByThePlayer) {
    StartRace(true);
    // The start sequence began 4 s before the race started; the pedals come at 7 s.
    const double pedalsAt = UntilCard(Card::Pedals, 200);
    EXPECT_NEAR(pedalsAt - raceStartedAt, 3.0, kFrame);
    const double pedalsClosed = WhileShowing(Card::Pedals);

    const double steeringAt = UntilCard(Card::Steering, 200);
    EXPECT_NEAR(steeringAt - pedalsClosed, HelpController::kSteeringDelaySeconds, kFrame);
    const double steeringClosed = WhileShowing(Card::Steering);

    const double resetAt = UntilCard(Card::Reset, 300);
    EXPECT_NEAR(resetAt - steeringClosed, HelpController::kResetDelaySeconds, kFrame);
    WhileShowing(Card::Reset);

    // That was the last; the race runs on and the back button pauses it again.
    RunFrames(400);
    EXPECT_EQ(Showing(), Card::None);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), race::GameController::kTimeScale);
    script->TapKey(Next(), engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_TRUE(ui->exitOverlay->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TutorialCardsTest,
                         testing::Values(CloseCase{"Finger", Close::Finger},
                                         CloseCase{"FingerInACorner", Close::FingerInACorner},
                                         CloseCase{"Enter", Close::Enter},
                                         CloseCase{"Space", Close::Space},
                                         CloseCase{"GamepadA", Close::GamepadA}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                             return info.param.name;
                         });

TEST_F(TutorialRaceTest, ATrainingRaceThatIsNotTheTutorialShowsNoCards) {
    StartRace(false);
    bool card = false;
    bool hint = false;
    for (int frame = 0; frame < 800; ++frame) {
        RunFrames(1);
        card = card || Showing() != Card::None;
        hint = hint || ui->firstTimeHelp->hint->activeSelf();
    }
    EXPECT_FALSE(card);
    EXPECT_FALSE(hint);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), race::GameController::kTimeScale);
    ExpectVolumes(kMusic, kSound);
}

TEST_F(TutorialRaceTest, LeavingTheRaceUnderACardPutsTheSettingsBack) {
    StartRace(true);
    UntilCard(Card::Pedals, 200);
    ExpectVolumes(0.0f, 0.0f);
    control->QuitToMain();
    RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::kMainScene);
    ExpectVolumes(kMusic, kSound);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), race::GameController::kTimeScale);
    EXPECT_TRUE(EscapeButtonHandler::canShowPause);
}

}  // namespace
}  // namespace app
