// What the window adds to a race scene, run headless: the player's desktop controls, the
// engine notes and countdown beeps, the pause panel and the results table.
#include "app/WindowRace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/DesktopCarController.h"
#include "app/EngineSound.h"
#include "app/GameScenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/RaceFinishedPlace.h"
#include "hud/UIControl.h"
#include "opponents/AICar.h"
#include "race/Countdown.h"
#include "race/GameController.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"
#include "vehicle/SteeringHelper.h"

namespace app {
namespace {

// Each test starts on a freshly loaded Test Track with the window's additions already started.
// Input comes from a script, and the renderer and audio device are null ones, so no window or
// sound card is needed. The tests advance the game with RunFrames or RunUntil and read the result
// from the scene's own objects.
class WindowRaceTest : public EngineTest {
protected:
    void SetUp() override {
        auto input = std::make_unique<engine::InputSystem>();
        // The input system owns the source and this raw pointer only borrows it. Moving the system
        // into the engine below moves its unique_ptr, not the source, so the pointer stays good.
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::move(input));
        engine.AddSystem(
            std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>()));
        engine.AddSystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>()));
        setup::NameManager::Init();
        // Three opponents and the player make the four cars that the first test counts.
        setup::Global::raceData =
            setup::RaceData(3, setup::TrackInfo(setup::TrackInfo::Track::Test));
        GameScenes::RegisterAll(engine);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Test Track"));
        control = race::GameController::instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests use control,
        // windowRace and ui without checking them again.
        ASSERT_NE(control, nullptr);
        windowRace = WindowRace::EnsureOn(control, false);
        ASSERT_NE(windowRace, nullptr);
        EXPECT_EQ(WindowRace::EnsureOn(control, false), windowRace) << "added once";
        // Being attached is not enough: the tests look at what exists once the component reports
        // that it has started.
        ASSERT_TRUE(RunUntil([&] { return windowRace->started(); }, 60));
        ui = dynamic_cast<hud::UIControl*>(control->ui.get());
        ASSERT_NE(ui, nullptr);
    }
    // The listener's pause flag is static and outlives the scene, so a test that paused it could
    // otherwise silence the next one.
    void TearDown() override { engine::AudioListener::ResetState(); }

    engine::ScriptedInputSource* script = nullptr;
    race::GameController* control = nullptr;
    WindowRace* windowRace = nullptr;
    hud::UIControl* ui = nullptr;
};

TEST_F(WindowRaceTest, ThePlayerGetsTheDesktopControlsAndEveryCarItsEngineNote) {
    ASSERT_EQ(control->cars.size(), 4u);
    // The lookup goes through the base type, so it finds whichever controller the car has; the
    // cast then tells the desktop one from the rest.
    auto* player = control->cars[0]->GetComponent<engine::CarController>();
    EXPECT_NE(dynamic_cast<DesktopCarController*>(player), nullptr);
    // The steering assist follows the controller it now has to read.
    const auto* helper = control->cars[0]->GetComponent<vehicle::SteeringHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->carController, player);
    for (size_t i = 1; i < control->cars.size(); ++i) {
        auto* theirs = control->cars[i]->GetComponent<engine::CarController>();
        EXPECT_EQ(dynamic_cast<DesktopCarController*>(theirs), nullptr) << i;
        EXPECT_TRUE(theirs->aiControlled) << i;
    }
    RunFrames(2);
    for (const auto& car : control->cars) {
        const auto* sound = car->GetComponent<EngineSound>();
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->low()->isPlaying());
        ASSERT_TRUE(sound->high()->isPlaying());
        // Pitched to the revs the drivetrain has now.
        const float rpm = car->GetComponent<engine::Drivetrain>()->rpm();
        // The expected pitches come from the same function the sound bank offers for any revs, so
        // this checks that each car's sources follow its own drivetrain, not the pitch values
        // themselves.
        const auto mix = engine::SoundBank::EngineLayers(rpm);
        EXPECT_FLOAT_EQ(sound->low()->pitch, mix.lowPitch);
        EXPECT_FLOAT_EQ(sound->high()->pitch, mix.highPitch);
    }
}

// The race as it sounds: four engine notes on the grid, the countdown's beeps, then the
// start. Summed, they would sit at full scale a good part of the time; the mix keeps them
// under it, loud enough to hear.
TEST_F(WindowRaceTest, TheRaceMixIsNotClipped) {
    auto* device =
        dynamic_cast<engine::NullAudioDevice*>(&engine::AudioSystem::current()->device());
    ASSERT_NE(device, nullptr);
    // Rounded rather than truncated, so that a quotient a hair under a whole number does not lose
    // a frame.
    const int threeSeconds = static_cast<int>(std::lround(3.0f / engine::Time::fixedDeltaTime()));
    struct Share {
        double clipped = 0.0;
        double rms = 0.0;
    };
    // Runs the game for three seconds and reduces the recorded sound to two figures: the share of
    // samples at full scale and the root mean square level. The recording is cleared first, so the
    // second measurement holds nothing of the first.
    const auto measure = [&] {
        device->Clear();
        RunFrames(threeSeconds);
        const std::vector<float>& samples = device->samples();
        Share share;
        for (float v : samples) {
            // Samples of either sign count, and 0.999 rather than 1 allows for rounding just below
            // full scale.
            share.clipped += std::abs(v) >= 0.999f ? 1.0 : 0.0;
            share.rms += static_cast<double>(v) * v;
        }
        // The sums become averages here. With no samples both would be 0/0, which is NaN, and the
        // comparisons below would fail instead of passing on an empty recording.
        share.clipped /= static_cast<double>(samples.size());
        share.rms = std::sqrt(share.rms / static_cast<double>(samples.size()));
        return share;
    };
    // Measuring moves the race on by three seconds, so the grid has to be taken before the wait
    // for the start.
    const Share grid = measure();
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 600));
    const Share start = measure();
    for (const Share& share : {grid, start}) {
        // Fewer than one sample in a thousand may touch full scale: 48 in 48000 passes, 480 does
        // not.
        EXPECT_LT(share.clipped, 0.001);
        // Pure silence would pass the clipping check, so the level needs a lower bound as well.
        EXPECT_GT(share.rms, 0.02);
    }
}

TEST_F(WindowRaceTest, TheCountdownBeepsWithItsDigits) {
    race::Countdown* countdown = ui->countdown.get();
    ASSERT_NE(countdown, nullptr);
    auto* source = countdown->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // "3" comes a second of game time after the start.
    EXPECT_TRUE(RunUntil([&] { return source->isPlaying(); }, 120));
}

TEST_F(WindowRaceTest, PausingSilencesTheRaceAndReturnLeavesIt) {
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 600));
    ui->MenuAction();
    RunFrames(1);
    ASSERT_TRUE(ui->exitOverlay->activeSelf());
    EXPECT_TRUE(engine::AudioListener::pause());
    // The panel holds several texts and one of them has to be the Chinese word for "paused"; which
    // one does not matter.
    bool saysPaused = false;
    for (auto* text : ui->exitOverlay->GetComponentsInChildren<engine::TextMesh>()) {
        saysPaused = saysPaused || text->text() == "已暂停";
    }
    EXPECT_TRUE(saysPaused);

    ui->CancelExitAction();
    RunFrames(1);
    EXPECT_FALSE(engine::AudioListener::pause());

    // The cancel above closed the pause, so the panel is opened again before Return is tried on
    // it.
    ui->MenuAction();
    // The tap is set for a frame still to come, inside the three run next, which also leave time
    // for the scene change.
    script->TapKey(engine.framesRun() + 1, engine::KeyCode::Return);
    RunFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::kMainScene);
}

TEST_F(WindowRaceTest, TheResultsScreenShowsEachResultInTheRowOfItsPlace) {
    hud::RaceFinishedOverlay* overlay = ui->raceFinishedOverlay.get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_GE(overlay->places.size(), 4u);
    const auto row = [&](size_t i) -> const hud::RaceFinishedPlace& { return *overlay->places[i]; };
    // Written out of place order, as King of the Hill writes them.
    overlay->SetFinished(0, "You", true, "24", "00:40:71");
    // Place index 1 is left out on purpose, so its row must stay unset although the row after it
    // is filled.
    overlay->SetFinished(2, "Nomad", false, "12", "00:41:00");
    overlay->Toggle(true);
    RunFrames(1);
    // The player's "You" is shown in Chinese, while an opponent's name appears as given.
    EXPECT_EQ(row(0).nameDisplay->text(), "你");
    // The row shows the fourth argument, "24", and not the clock time passed after it.
    EXPECT_EQ(row(0).timeDisplay->text(), "24");
    EXPECT_EQ(row(2).nameDisplay->text(), "Nomad");
    EXPECT_FALSE(row(1).isSet);
    // A later finisher still shows up while the screen is open.
    overlay->SetFinished(1, "falcon", false, "20", "00:40:90");
    RunFrames(1);
    EXPECT_EQ(row(1).nameDisplay->text(), "falcon");
    EXPECT_EQ(row(1).timeDisplay->text(), "20");
}

TEST_F(WindowRaceTest, TheResultsScreensButtonsAreTappedThroughTheHudCamera) {
    ASSERT_TRUE(RunUntil([&] { return control->raceStarted; }, 600));
    hud::RaceFinishedOverlay* overlay = ui->raceFinishedOverlay.get();
    overlay->Toggle(true);
    RunFrames(120);  // the buttons have faded in
    const auto* camera =
        ui->transform().Find("HUD Camera")->gameObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Projects the button's world position through the HUD camera and taps that screen point, so
    // the test also covers how a tap finds its button, which calling the action directly would
    // skip.
    const auto tap = [&](const engine::Ref<engine::GameObject>& button) {
        const glm::vec3 at = camera->WorldToScreenPoint(button->transform().position());
        script->Tap(engine.framesRun() + 1, glm::vec2(at));
        RunFrames(4);
    };
    // The header flips the rows to best laps; "continue" leaves for the menus.
    tap(engine::Ref<engine::GameObject>(&overlay->timeLabel->gameObject()));
    EXPECT_FALSE(overlay->showingTotalTimes);
    // This comes last because it leaves the race scene, to which the overlay and its buttons
    // belong.
    tap(overlay->continueObj);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::kMainScene);
}

}  // namespace
}  // namespace app
