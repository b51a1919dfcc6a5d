#include <cmath>

#include "VehicleTest.h"
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "opponents/AICar.h"
#include "vehicle/GyroControl.h"
#include "vehicle/MobileCarController.h"

namespace {

using race::CarModel;
using vehicle::GyroControl;
using vehicle::MobileCarController;

struct CurveCase {
    float raw;
    float steering;
};
// The response curve, with its step at 0.2 and the join at 0.4.
const CurveCase kCurve[] = {
    {0.0f, 0.0f},    {0.19f, 0.038f}, {0.2f, 0.08f}, {0.3f, 0.12f},  {0.39f, 0.156f},
    {0.4f, 0.16f},   {-0.5f, -0.25f}, {1.0f, 1.0f},  {-1.0f, -1.0f}, {-0.19f, -0.038f},
    {-0.2f, -0.08f}, {0.06f, 0.012f}, {0.7f, 0.49f},
};

TEST(InputMappingTest, MapsRawSteeringThroughTheResponseCurve) {
    for (const CurveCase& c : kCurve) {
        EXPECT_NEAR(MobileCarController::SteeringCurve(c.raw), c.steering, 1e-6f) << c.raw;
    }
}

TEST(InputMappingTest, GearButtonsStepOnlyWhenOneIsHeld) {
    struct Case {
        bool up, down;
        int expected;
    };
    const Case cases[] = {{false, false, 4}, {true, false, 5}, {false, true, 3}, {true, true, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(MobileCarController::StepGear(4, c.up, c.down), c.expected) << c.up << c.down;
    }
}

// A player car and the on-screen controls, polled through the real frame.
class MobileInputTest : public VehicleTest {
protected:
    void SetUpCar(bool tilt, bool ai = false) {
        career::Options::SetSteeringWithGyro(tilt);
        controls = MakeControls();
        car = Spawn(ai ? 1 : 0, CarModel::Vice, 0, !ai);
        controller = car->GetComponent<MobileCarController>();
        RunFrames(1);
    }
    MobileCarController* controller = nullptr;
    vehicle::Car* car = nullptr;
    Controls controls{};
};

TEST_F(MobileInputTest, SliderSteeringFollowsTheCurve) {
    SetUpCar(false);
    ASSERT_FALSE(controller->gyroEnabled);
    controls.slider->OnTouchDown({0, 0});
    for (const CurveCase& c : kCurve) {
        controls.slider->currentPosition = c.raw;
        RunFrames(1);
        EXPECT_NEAR(controller->steerInput, c.steering, 1e-6f) << c.raw;
    }
}

TEST_F(MobileInputTest, TiltSteeringHasADeadZoneBeforeTheCurve) {
    SetUpCar(true);
    ASSERT_TRUE(controller->gyroEnabled);
    // Tilt mode takes the slider off the screen for the race.
    EXPECT_FALSE(controls.slider->gameObject().activeSelf());
    struct Case {
        float tilt, steering;
    };
    const Case cases[] = {{0.04f, 0.0f},   {-0.049f, 0.0f}, {0.05f, 0.01f},
                          {0.06f, 0.012f}, {0.3f, 0.12f},   {-1.0f, -1.0f}};
    for (const Case& c : cases) {
        controller->gyro->currentInput = c.tilt;
        RunFrames(1);
        EXPECT_NEAR(controller->steerInput, c.steering, 1e-6f) << c.tilt;
    }
}

TEST_F(MobileInputTest, PedalsAndHandbrakeMapToFullInputsWithBrakeWinning) {
    SetUpCar(false);
    struct Case {
        bool throttle, brake, handbrake;
        float throttleIn, brakeIn, handbrakeIn;
    };
    const Case cases[] = {
        {false, false, false, 0, 0, 0}, {true, false, false, 1, 0, 0},
        {false, true, false, 0, 1, 0},  {true, true, false, 0, 1, 0},
        {false, false, true, 0, 0, 1},  {true, false, true, 1, 0, 1},
    };
    for (const Case& c : cases) {
        controls.throttle->isPressed = c.throttle;
        controls.brake->isPressed = c.brake;
        controls.handbrake->isPressed = c.handbrake;
        RunFrames(1);
        EXPECT_EQ(controller->throttleInput, c.throttleIn) << c.throttle << c.brake;
        EXPECT_EQ(controller->brakeInput, c.brakeIn) << c.throttle << c.brake;
        EXPECT_EQ(controller->handbrakeInput, c.handbrakeIn) << c.handbrake;
        EXPECT_EQ(controller->clutchInput, 0.0f);
        EXPECT_FALSE(controller->startEngineInput);
    }
}

TEST_F(MobileInputTest, HeldGearUpAsksForOneAboveTheCurrentGearEveryFrame) {
    SetUpCar(false);
    engine::Drivetrain& box = *car->GetComponent<engine::Drivetrain>();
    box.automatic = false;
    controls.gearUp->isPressed = true;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        // Polled after this frame's physics steps, so against the gear the box is in now.
        ASSERT_EQ(controller->targetGear, box.gear() + 1) << frame;
    }
    EXPECT_GT(box.gear(), engine::Drivetrain::kFirst + 1);
}

TEST_F(MobileInputTest, AnAIDrivenCarTakesItsDriversOutputsAndSlidingBrakes) {
    SetUpCar(false, true);
    ASSERT_TRUE(controller->aiControlled);
    auto* ai = car->GetComponent<opponents::AICar>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(controller->aiDriver.get(), ai);
    // The player's pedals and slider do not reach it; the shared handbrake does.
    controls.throttle->isPressed = true;
    controls.handbrake->isPressed = true;
    struct Case {
        bool sliding;
        float throttle, brake, steer;
        float throttleIn, brakeIn;
    };
    const Case cases[] = {
        {false, 0.7f, 0.1f, -0.3f, 0.7f, 0.1f},
        {true, 0.7f, 0.0f, 0.4f, 0.0f, 0.2f},
        {true, 0.0f, 1.0f, 1.0f, 0.0f, 0.2f},
    };
    for (const Case& c : cases) {
        // The driver's own update writes its outputs; these are set after it.
        ai->SetEnabled(false);
        ai->isCarSliding = c.sliding;
        ai->newThrottleVal = c.throttle;
        ai->newBrakeVal = c.brake;
        ai->newSteerNormalize = c.steer;
        RunFrames(1);
        EXPECT_FLOAT_EQ(controller->throttleInput, c.throttleIn) << c.sliding;
        EXPECT_FLOAT_EQ(controller->brakeInput, c.brakeIn) << c.sliding;
        EXPECT_FLOAT_EQ(controller->steerInput, c.steer) << c.sliding;
        EXPECT_EQ(controller->handbrakeInput, 1.0f);
    }
}

TEST_F(MobileInputTest, TouchesReachThePedalsAndTheSliderByFinger) {
    SetUpCar(false);
    const int64_t f = NextFrame();
    // One finger holds the throttle while another drags the slider to its right end.
    script->TouchDown(f, 0, ScreenPointOf(controls, *controls.throttle));
    const glm::vec2 knob = ScreenPointOf(controls, *controls.slider);
    script->TouchDown(f + 1, 1, knob);
    const glm::vec2 rightEnd = [&] {
        const glm::vec3 p = controls.cam->WorldToScreenPoint(
            controls.slider->indicator->parent()->TransformPoint({2.0f, 0.0f, 0.0f}));
        return glm::vec2(p.x, p.y);
    }();
    script->TouchMove(f + 2, 1, rightEnd);
    RunFrames(4);
    EXPECT_TRUE(controls.throttle->isPressed);
    EXPECT_TRUE(controls.slider->isHeld);
    EXPECT_NEAR(controls.slider->currentPosition, 1.0f, 1e-3f);
    EXPECT_NEAR(controls.slider->indicator->localPosition().x, 2.0f, 1e-3f);
    EXPECT_EQ(controller->throttleInput, 1.0f);
    EXPECT_NEAR(controller->steerInput, 1.0f, 2e-3f);

    // Lifting the throttle finger releases only the throttle.
    script->TouchUp(NextFrame(), 0);
    RunFrames(1);
    EXPECT_FALSE(controls.throttle->isPressed);
    EXPECT_TRUE(controls.slider->isHeld);
}

TEST_F(MobileInputTest, SliderDragPositionsMapAlongTheTrack) {
    SetUpCar(false);
    controls.slider->OnTouchDown({0, 0});
    engine::Transform& space = *controls.slider->indicator->parent();
    struct Case {
        float localX, position;
    };
    // Ends at -2 and +2: the centre is 0, beyond the ends clamps.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {-0.6f, -0.3f},
                          {2.0f, 1.0f}, {5.0f, 1.0f}, {-9.0f, -1.0f}};
    for (const Case& c : cases) {
        const glm::vec3 p =
            controls.cam->WorldToScreenPoint(space.TransformPoint({c.localX, 0, 0}));
        controls.slider->OnTouchDrag({p.x, p.y});
        EXPECT_NEAR(controls.slider->currentPosition, c.position, 1e-3f) << c.localX;
    }
}

TEST_F(MobileInputTest, ReleasedSliderSpringsBackAndRests) {
    SetUpCar(false);
    auto* wheelObject = engine::GameObject::Create("WheelPicture");
    controls.slider->wheel = &wheelObject->transform();
    controls.slider->OnTouchDown({0, 0});
    controls.slider->currentPosition = 1.0f;
    controls.slider->OnTouchUp();
    float expected = 1.0f;
    for (int frame = 1; frame <= 51; ++frame) {
        RunFrames(1);
        expected *= 0.9f;
        ASSERT_NEAR(controls.slider->currentPosition, expected, 1e-5f) << frame;
        ASSERT_TRUE(controls.slider->enabled()) << frame;
    }
    EXPECT_NEAR(controls.slider->wheel->localEulerAngles().z, 360.0f - expected * 135.0f, 1e-2f);
    RunFrames(1);  // the 52nd frame snaps it to the centre and rests
    EXPECT_EQ(controls.slider->currentPosition, 0.0f);
    EXPECT_FALSE(controls.slider->enabled());
    EXPECT_NEAR(controls.slider->indicator->localPosition().x, 0.0f, 1e-6f);
    // A new touch wakes it without moving the value.
    controls.slider->OnTouchDown({0, 0});
    EXPECT_TRUE(controls.slider->enabled());
    EXPECT_EQ(controls.slider->currentPosition, 0.0f);
}

// Tilt readings from the device's sensors.
class GyroTest : public VehicleTest {};

TEST_F(GyroTest, GyroscopeGravityMapsToFullLockAtPointEightG) {
    engine::DeviceInfo::SetMotionSensors(true, true);
    GyroControl* gyro = GyroControl::Instance();
    ASSERT_NE(gyro, nullptr);
    EXPECT_EQ(GyroControl::Instance(), gyro);
    EXPECT_TRUE(gyro->gyroOn);
    struct Case {
        float gx, input;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.4f, 0.5f}, {-0.2f, -0.25f},
                          {0.8f, 1.0f}, {1.0f, 1.0f}, {-0.95f, -1.0f}};
    for (const Case& c : cases) {
        script->SetGravity(NextFrame(), {c.gx, -0.5f, -0.5f});
        RunFrames(1);
        EXPECT_NEAR(gyro->currentInput, c.input, 1e-5f) << c.gx;
    }
    gyro->StopGyro();
    EXPECT_FALSE(gyro->gyroOn);
    script->SetGravity(NextFrame(), {0.4f, -0.5f, -0.5f});
    RunFrames(2);
    EXPECT_NEAR(gyro->currentInput, -1.0f, 1e-5f);  // no longer read
}

TEST_F(GyroTest, AccelerometerOnlyDevicesReadTheLatestAccelerationAtPointSevenG) {
    engine::DeviceInfo::SetMotionSensors(false, true);
    GyroControl* gyro = GyroControl::Instance();
    EXPECT_NEAR(gyro->lowPassFilterFactor, 1.0f / 60.0f / 0.015f, 1e-5f);
    // The first frame only seeds the filter.
    EXPECT_EQ(gyro->currentInput, 0.0f);
    script->At(NextFrame(), [](engine::RawInput& raw) { raw.acceleration = {0.35f, 0, -1}; });
    RunFrames(1);
    EXPECT_NEAR(gyro->currentInput, 0.5f, 1e-5f);
    script->At(NextFrame(), [](engine::RawInput& raw) { raw.acceleration = {-0.9f, 0, -1}; });
    RunFrames(1);
    EXPECT_NEAR(gyro->currentInput, -1.0f, 1e-5f);
}

TEST_F(GyroTest, WithoutMotionSensorsTiltStaysCentred) {
    career::Options::SetSteeringWithGyro(true);
    GyroControl* gyro = GyroControl::Instance();
    script->SetGravity(NextFrame(), {0.6f, -0.5f, -0.5f});
    RunFrames(3);
    EXPECT_EQ(gyro->currentInput, 0.0f);
    EXPECT_FALSE(gyro->gyroOn);
}

}  // namespace
