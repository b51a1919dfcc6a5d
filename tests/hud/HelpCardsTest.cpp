// The tutorial race's help cards, the first-race hint and the in-race help panel, as the HUD
// builds them, driven through the engine with the clock at the race's scale.
#include <cmath>
#include <string>
#include <vector>

#include "HelpFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/BoolButton.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/UIFloatingElement.h"
#include "hud/FirstTimeHelp.h"
#include "hud/HelpPedals.h"
#include "hud/HelpReset43.h"
#include "hud/HelpSteering.h"
#include "hud/SetPosHelpSteeringLabel.h"
#include "hud/SetPosHelpTilt.h"
#include "hud/UIHelpBrake.h"

namespace {

using hud::HelpController;

// Frames of 1/60 s of real time: at the race's scale one second of game clock is 40 of them,
// under a card one second of real time is 60.
constexpr int kRealSecond = 60;

float SignedZ(const engine::Transform& tf) {
    const float z = tf.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class HelpByMethod : public HelpTest, public testing::WithParamInterface<bool> {
protected:
    HelpByMethod() : HelpTest(GetParam()) {}
    bool Tilt() const { return GetParam(); }
};

std::string MethodName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Tilt" : "Slider";
}

TEST_P(HelpByMethod, PedalsCardShowsTheSliderLayoutOrFlashesThePedalsForTilt) {
    hud::HelpPedals& pedals = *help->helpPedals;
    const std::string sceneText = pedals.label->text();
    auto* picture = static_cast<engine::MeshRenderer*>(pedals.rend.get());
    help->Init();
    help->HelpPedalsStart();
    if (!Tilt()) {
        EXPECT_EQ(picture->sharedMaterial(), pedals.swipeMat);
        EXPECT_EQ(pedals.label->text(),
                  "踩下左踏板进行制动 \n在屏幕上。加速保持 \n踩下屏幕上的右踏板.");
        RunFrames(2 * kRealSecond);
        EXPECT_EQ(picture->sharedMaterial(), pedals.swipeMat);
        return;
    }
    // The scene's own picture and text, the picture changing every second of real time
    // although the clock barely moves.
    EXPECT_EQ(pedals.label->text(), sceneText);
    std::vector<bool> first;
    for (int i = 0; i < 4; ++i) {
        first.push_back(picture->sharedMaterial() == pedals.flashMat1);
        RunFrames(kRealSecond);
    }
    EXPECT_EQ(first, (std::vector<bool>{true, false, true, false}));
    help->CloseHelp();
    EXPECT_FALSE(ComponentScheduler::IsScheduled(pedals, "Flash"));
}

TEST_P(HelpByMethod, SteeringCardRocksThePhoneInRealTimeOrShowsTheSlider) {
    hud::HelpSteering& steering = *help->helpSteering;
    help->HelpSteeringStart();
    ASSERT_NEAR(engine::Time::timeScale(), HelpController::timePauseScale, 1e-9);
    if (!Tilt()) {
        EXPECT_TRUE(steering.swipeTut->activeSelf());
        EXPECT_FALSE(steering.gameObject().activeSelf());
        EXPECT_EQ(steering.label->text(), "在左侧滑动\n转动汽车的屏幕");
        return;
    }
    EXPECT_FALSE(steering.swipeTut->activeSelf());
    // Down to -30 degrees over 2 s of real time, up again over the next 2 s, and on.
    std::vector<float> angles;
    for (int frame = 0; frame < 6 * kRealSecond; ++frame) {
        RunFrames(1);
        angles.push_back(SignedZ(steering.transform()));
    }
    const auto lowest = std::min_element(angles.begin(), angles.begin() + 3 * kRealSecond);
    EXPECT_NEAR(*lowest, -30.0f, 0.5f);
    EXPECT_NEAR(lowest - angles.begin(), 2 * kRealSecond, 2);
    EXPECT_NEAR(angles[4 * kRealSecond - 1], 0.0f, 0.5f);
    EXPECT_LT(angles[5 * kRealSecond], -20.0f) << "and down again";
    // Ease-out: most of a swing is done in its first half.
    EXPECT_LT(angles[kRealSecond - 1], -25.0f);

    help->CloseHelp();
    RunFrames(kRealSecond);
    EXPECT_EQ(SignedZ(steering.transform()), 0.0f);
    EXPECT_EQ(engine::Tween::Count(steering.gameObject()), 0);
}

// The in-race help, opened from the HUD, on a 16:9 and a 21:9 screen.
TEST_P(HelpByMethod, InRaceHelpExplainsTheSteeringInUseWhereItsControlsAre) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "21:9" : "16:9");
        if (wide) {
            // A fresh HUD: the layouts adjust once, when the panel is first shown.
            ui->ingameHelp->SetActive(false);
            engine::GameObject* root = &ui->gameObject();
            SetScreen(2520, 1080);
            hud::HelpBuilder::Build(*root, *ui, *controls.buttons, kHudLayer);
        } else {
            SetScreen(1280, 720);
        }
        engine::GameObject* handbrake = InPanel("Handbrake");
        engine::GameObject* steeringTag = InPanel("Steering");
        engine::GameObject* tiltPicture = InPanel("SteerTilt");
        const float handbrakeX = handbrake->transform().localPosition().x;
        const float steeringX = steeringTag->transform().localPosition().x;
        const float unit = ui->ingameHelp->transform().localScale().x;

        ui->HelpAction();
        ASSERT_TRUE(ui->ingameHelp->activeSelf());
        EXPECT_EQ(tiltPicture->activeSelf(), Tilt());
        EXPECT_EQ(InPanel("SteerTiltBG")->activeSelf(), Tilt());
        EXPECT_EQ(InPanel("SteerSwipe")->activeSelf(), !Tilt());
        RunFrames(1);

        // How far an element anchored to a side moves on this screen, in panel units.
        const float shift =
            (engine::DeviceInfo::screenWidth() / float(engine::DeviceInfo::screenHeight()) -
             UIFloatingElement::designLimit) *
            camera->orthographicSize / unit;
        if (Tilt()) {
            // The handbrake is on the slider's place: its label goes there and keeps to the
            // left edge; the steering label and the tilt picture stand in the middle.
            EXPECT_NEAR(handbrake->transform().localPosition().x, hud::UIHelpBrake::kTiltX - shift,
                        1e-4f);
            EXPECT_NEAR(handbrake->transform().localPosition().x * unit,
                        controls.buttons->tiltHandbrakeSpot->localPosition().x - shift * unit,
                        1e-3f);
            EXPECT_FLOAT_EQ(steeringTag->transform().localPosition().x,
                            hud::SetPosHelpSteeringLabel::kTiltX);
            EXPECT_FLOAT_EQ(tiltPicture->transform().localPosition().x,
                            hud::SetPosHelpTilt::kTiltX);
        } else {
            // On the right, over the handbrake; the steering label over the slider.
            EXPECT_NEAR(handbrake->transform().localPosition().x, handbrakeX + shift, 1e-4f);
            EXPECT_NEAR(steeringTag->transform().localPosition().x, steeringX - shift, 1e-4f);
        }
        EXPECT_EQ(handbrake->GetComponent<UIFloatingElement>(), nullptr);
        EXPECT_EQ(steeringTag->GetComponent<UIFloatingElement>(), nullptr);

        ui->HelpAction();
        EXPECT_FALSE(ui->ingameHelp->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Steering, HelpByMethod, testing::Bool(), MethodName);

TEST_F(HelpTest, ACardOverThePausePanelClosesItAndPutsTheRaceScaleBackAfter) {
    InitUi();
    Control().raceStarted = true;
    ui->MenuAction();
    ASSERT_TRUE(ui->exitOverlay->activeSelf());
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    help->Init();
    help->HelpPedalsStart();
    EXPECT_FALSE(ui->exitOverlay->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), HelpController::timePauseScale);
    EXPECT_FLOAT_EQ(HelpController::oldTimeScale, 1.5f);
    help->CloseHelp();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(HelpTest, OpeningTwiceOrClosingWithNoCardKeepsThePlayersSettings) {
    // A second card over the first remembers nothing new: 0 volumes and the held clock are
    // not the settings to put back.
    help->HelpPedalsStart();
    help->HelpReset();
    EXPECT_EQ(career::Options::MusicVolume(), 0.0f);
    help->CloseHelp();
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(career::Options::SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_TRUE(EscapeButtonHandler::canShowPause);

    // A tap with no card showing (the reset card already closed) changes nothing.
    help->CloseHelp();
    help->CloseHelp();
    career::Options::SetMusicVolume(0.3f);
    engine::Time::SetTimeScale(0.0f);
    help->CloseHelp();
    EXPECT_FLOAT_EQ(career::Options::MusicVolume(), 0.3f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(help->CardShowing());
}

TEST_F(HelpTest, ACardIgnoresTapsAndKeysInItsFirstMomentThenAnyTapCloses) {
    const glm::vec2 corner{60.0f, 680.0f};  // far from the card's panel
    help->HelpPedalsStart();
    RunFrames(1);
    script->Tap(NextFrame(), corner);
    script->TapKey(NextFrame() + 3, engine::KeyCode::Space);
    RunFrames(8);
    ASSERT_TRUE(help->helpPedalsObj->activeSelf()) << "closed before it could be seen";
    RunFrames(kRealSecond / 2);
    // The tap lands on the card, not on the driving control under it.
    script->TouchDown(NextFrame(), 1, {1100.0f, 100.0f});
    RunFrames(1);
    EXPECT_FALSE(help->helpPedalsObj->activeSelf());
    EXPECT_FALSE(controls.buttons->throttleButton->isPressed);
    script->TouchUp(NextFrame(), 1);
    RunFrames(1);
}

TEST_F(HelpTest, FirstRaceHintBlinksSevenTimesFromThreeSecondsInTheTutorialOnly) {
    hud::FirstTimeHelp& hint = *ui->firstTimeHelp;
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "other race");
        setup::Global::isTrialRace = tutorial;
        hint.blinkTimes = 0;
        ui->StartFirstTimeHelp();
        // Sampled every quarter second of game clock, half way between the changes.
        RunFrames(5);
        std::vector<bool> seen;
        std::vector<bool> expected;
        for (int i = 0; i < 64; ++i) {
            const double t = 0.125 + 0.25 * i;
            const double since = t - 3.0;
            const int hides = since < 0.0 ? -1 : static_cast<int>(since / 1.5);
            expected.push_back(tutorial && hides >= 0 && hides < 7 && since - 1.5 * hides < 1.0);
            seen.push_back(hint.hint->activeSelf());
            RunFrames(10);
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(hint.blinkTimes, tutorial ? 7 : 0);
    }
}

TEST_F(HelpTest, TheResetCardShrinksOnA4To3Screen) {
    SetScreen(1024, 768);
    engine::GameObject* content = &help->helpResetObj->transform().Find("Content")->gameObject();
    help->HelpReset();
    EXPECT_TRUE(Near(content->transform().localScale(), glm::vec3(hud::HelpReset43::kScale)));
    help->CloseHelp();

    SetScreen(1280, 720);
    engine::GameObject* root = &ui->gameObject();
    hud::HelpBuilder::Build(*root, *ui, *controls.buttons, kHudLayer);
    help = ui->helpController.get();
    help->HelpReset();
    EXPECT_TRUE(
        Near(help->helpResetObj->transform().Find("Content")->localScale(), glm::vec3(1.0f)));
}

}  // namespace
