// The player's desktop controls: keys and gamepad axes over the on-screen controls, and the
// tilt keys standing in for a phone's gyroscope.
#include <memory>

#include "app/DesktopCarController.h"
#include "app/TiltKeys.h"
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "vehicle/GyroControl.h"
#include "vehicle/VehicleTest.h"

namespace {

using engine::KeyCode;

// Drives a car through DesktopCarController and checks the inputs that come out. SetUpCar picks
// slider or tilt steering, adds the tilt keys as an input source, builds the on-screen controls,
// spawns the car and swaps its controller. Hold and Release script keys and run frames, after
// which the tests read the controller's pedals and steering or the gearbox. The destructor resets
// the steering option, the device info and the buttons instance, because these are static and
// would carry over into the next test.
class DesktopControlsTest : public VehicleTest {
protected:
    ~DesktopControlsTest() override {
        career::Options::SetSteeringWithGyro(true);
        engine::DeviceInfo::Reset();
        vehicle::MobileControllerButtons::instance = nullptr;
    }

    void SetUpCar(bool tilt) {
        career::Options::SetSteeringWithGyro(tilt);
        engine::DeviceInfo::SetMotionSensors(true, true);
        engine.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<app::TiltKeys>());
        controls = MakeControls();
        car = Spawn(0, setup::CarModel::Vice, 0, true);
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(app::DesktopCarController::TakeOver(*car));
        controller = car->GetComponent<app::DesktopCarController>();
        ASSERT_NE(controller, nullptr);
        // The car's own controller made way.
        ASSERT_EQ(car->GetComponent<engine::CarController>(), controller);
        RunFrames(1);
    }
    // Holds the keys long enough for their smoothed axes to reach full travel.
    void Hold(std::initializer_list<KeyCode> keys) {
        // No frame runs inside the loop, so the listed keys all go down on the same frame.
        for (KeyCode k : keys) {
            script->PressKey(NextFrame(), k);
        }
        RunFrames(30);
    }
    void Release(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            script->ReleaseKey(NextFrame(), k);
        }
        // As many frames as Hold, so that the smoothed axes are back at rest before the next
        // check.
        RunFrames(30);
    }

    vehicle::Car* car = nullptr;
    app::DesktopCarController* controller = nullptr;
    Controls controls{};
};

TEST_F(DesktopControlsTest, KeysAndOnScreenPedalsBothWorkThePedals) {
    SetUpCar(false);
    struct Case {
        bool upKey, throttleButton, downKey, brakeButton;
        float throttle, brake;
    };
    // The last row uses the key and the button together and expects 1, not 2: the sources do not
    // add up.
    const Case cases[] = {
        {false, false, false, false, 0, 0}, {true, false, false, false, 1, 0},
        {false, true, false, false, 1, 0},  {false, false, true, false, 0, 1},
        {false, false, false, true, 0, 1},  {true, true, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        // The buttons are written for each row, which clears what the row before left pressed; the
        // keys are let go at the end of the row instead.
        controls.throttle->isPressed = c.throttleButton;
        controls.brake->isPressed = c.brakeButton;
        if (c.upKey) {
            Hold({KeyCode::UpArrow});
        }
        if (c.downKey) {
            Hold({KeyCode::S});
        }
        // Rows without a key never call Hold, so this frame is what carries the button states into
        // the controller.
        RunFrames(1);
        // The pointer difference is the row's index, printed when the check fails.
        EXPECT_FLOAT_EQ(controller->throttleInput, c.throttle) << &c - cases;
        EXPECT_FLOAT_EQ(controller->brakeInput, c.brake) << &c - cases;
        Release({KeyCode::UpArrow, KeyCode::S});
    }
}

TEST_F(DesktopControlsTest, TakingOverKeepsTheCarsTuningAndDriver) {
    // SetUpCar is not used here because it swaps the controller itself, and the tuning and driver
    // have to be on the car's own controller before that.
    car = Spawn(0, setup::CarModel::Vice, 0, true);
    ASSERT_NE(car, nullptr);
    auto* own = car->GetComponent<engine::CarController>();
    // Every value off its default, so a value left behind shows.
    const engine::CarController::Tuning tuned{.throttleRate = 1.5f,
                                              .throttleReleaseRate = 2.5f,
                                              .brakeRate = 3.5f,
                                              .brakeReleaseRate = 4.5f,
                                              .steerRate = 0.5f,
                                              .steerReleaseRate = 1.25f,
                                              .steerShareAtSpeed = 0.8f,
                                              .steerLimitSpeed = 20.0f,
                                              .tractionControl = false,
                                              .brakeReverses = false};
    own->tuning = tuned;
    own->aiControlled = true;
    own->aiDriver = car;  // any component stands in for the driver
    ASSERT_TRUE(app::DesktopCarController::TakeOver(*car));
    auto* desktop = car->GetComponent<app::DesktopCarController>();
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->tuning == tuned);
    EXPECT_TRUE(desktop->aiControlled);
    EXPECT_EQ(desktop->aiDriver.get(), car);
}

TEST_F(DesktopControlsTest, SteeringKeysTakeOverFromTheSliderWhileHeld) {
    SetUpCar(false);
    controls.slider->OnTouchDown({0, 0});
    controls.slider->currentPosition = 0.5f;
    RunFrames(1);
    // The slider's response is not one to one: half way out gives a steer of 0.25.
    EXPECT_NEAR(controller->steerInput, 0.25f, 1e-5f);
    Hold({KeyCode::LeftArrow});
    // The key replaces the slider's value. Added together, the two would give -0.75 instead of the
    // full -1.
    EXPECT_NEAR(controller->steerInput, -1.0f, 1e-5f);
    // Let go, the slider steers again.
    Release({KeyCode::LeftArrow});
    EXPECT_NEAR(controller->steerInput, 0.25f, 1e-5f);
}

TEST_F(DesktopControlsTest, SpaceIsTheHandbrakeAndQAndEShiftGears) {
    SetUpCar(false);
    Hold({KeyCode::Space});
    EXPECT_FLOAT_EQ(controller->handbrakeInput, 1.0f);
    Release({KeyCode::Space});
    EXPECT_FLOAT_EQ(controller->handbrakeInput, 0.0f);

    engine::Drivetrain& box = *car->GetComponent<engine::Drivetrain>();
    // With the automatic off, the gear changes only by the keys and not by the revs.
    box.automatic = false;
    const int before = box.gear();
    script->TapKey(NextFrame(), KeyCode::E);
    RunFrames(5);
    EXPECT_EQ(box.gear(), before + 1);
    script->TapKey(NextFrame(), KeyCode::Q);
    RunFrames(5);
    EXPECT_EQ(box.gear(), before);
}

TEST_F(DesktopControlsTest, TiltKeysLeanTheGravityThatTiltSteeringReads) {
    SetUpCar(true);
    ASSERT_TRUE(controller->gyroEnabled);
    struct Case {
        KeyCode key;
        float sign;
    };
    // The sign folds both directions into one check: Z has to steer to the left, a negative value,
    // and multiplying by -1 puts it in the same range as X.
    for (const Case& c : {Case{KeyCode::X, 1.0f}, Case{KeyCode::Z, -1.0f}}) {
        Hold({c.key});
        // 35 degrees of lean is most of the way to full lock.
        EXPECT_GT(c.sign * controller->steerInput, 0.4f) << static_cast<int>(c.key);
        EXPECT_LT(c.sign * controller->steerInput, 1.0f) << static_cast<int>(c.key);
        Release({c.key});
        EXPECT_EQ(controller->steerInput, 0.0f) << "flat again";
    }
    // Both at once cancel out.
    Hold({KeyCode::X, KeyCode::Z});
    // The two keys must cancel exactly, so the comparison allows no tolerance.
    EXPECT_EQ(controller->steerInput, 0.0f);
}

}  // namespace
