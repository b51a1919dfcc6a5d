/*
 * Follows steering, pedal and gear input from its source to the values the player's car controller
 * polls. The lowest tests call the mapping functions alone, the next ones write the state of the
 * on-screen controls and run a frame, and the table of touch cases sends scripted fingers through
 * the camera and the dispatcher. Further tests cover the slider's drag and spring-back, an AI
 * driver's outputs and the tilt readings. The mobile tests call SetUpCar first, since it creates
 * the controls and the car that they read.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "VehicleTest.h"
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "opponents/AICar.h"
#include "support/NamedCases.h"
#include "vehicle/GyroControl.h"
#include "vehicle/MobileCarController.h"

namespace {

using setup::CarModel;
using vehicle::GyroControl;
using vehicle::MobileCarController;

// The points lie on three pieces, mirrored for negative input: 0.2 times raw below 0.2, 0.4 times
// raw from there to 0.4, and raw squared above. So 0.19 gives 0.038, 0.3 gives 0.12 and 0.7 gives
// 0.49. At 0.4 both outer pieces give 0.16, while at 0.2 the output jumps from 0.04 to 0.08.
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

// Calls the curve without a car or a frame, so a failure here is in the arithmetic and not in the
// way input reaches the controller.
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
    // From gear 4, one button moves one gear, and both together cancel out and leave 4.
    const Case cases[] = {{false, false, 4}, {true, false, 5}, {false, true, 3}, {true, true, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(MobileCarController::StepGear(4, c.up, c.down), c.expected) << c.up << c.down;
    }
}

// A player car and the on-screen controls, polled through the real frame.
class MobileInputTest : public VehicleTest {
protected:
    // The tilt option and the controls are in place before the car spawns, and one frame runs
    // before a test looks at the controller. With ai set the car is spawned as an opponent and not
    // as the player.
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
    // Holding the slider keeps the written positions in place. A released one would lose a tenth
    // of its value each frame and miss the expected steering.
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
    // Tilt smaller than 0.05 either way gives nothing. From 0.05 on, the raw value goes into the
    // curve as it is, without the dead zone taken off, so 0.05 gives 0.2 * 0.05 = 0.01.
    const Case cases[] = {{0.04f, 0.0f},   {-0.049f, 0.0f}, {0.05f, 0.01f},
                          {0.06f, 0.012f}, {0.3f, 0.12f},   {-1.0f, -1.0f}};
    for (const Case& c : cases) {
        // Written straight into the reading the controller polls, so the sensor scaling plays no
        // part here.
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
    // The brake forces the throttle to 0 when both are pressed, but the handbrake leaves the
    // throttle alone, as the last row shows.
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
        // The touch controls have no clutch or starter, so these two stay at rest in every row.
        EXPECT_EQ(controller->clutchInput, 0.0f);
        EXPECT_FALSE(controller->startEngineInput);
    }
}

TEST_F(MobileInputTest, HeldGearUpAsksForOneAboveTheCurrentGearEveryFrame) {
    SetUpCar(false);
    engine::Drivetrain& box = *car->GetComponent<engine::Drivetrain>();
    // Automatic shifting would change the gear by itself and hide what the held button does.
    box.automatic = false;
    controls.gearUp->isPressed = true;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        // Polled after this frame's physics steps, so against the gear the box is in now.
        ASSERT_EQ(controller->targetGear, box.gear() + 1) << frame;
    }
    // The request is always one above the present gear, so it moves on after each shift. Ending
    // above second gear shows that a held button keeps climbing and does not stop after one step.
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
    // While the car slides, the throttle is cut to 0 and the brake is a fixed 0.2, whether the
    // driver asked for 0 or for 1. Steering passes through unchanged in each row: -0.3 stays -0.3,
    // where the player's curve would make it -0.12.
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
        // Comes from the handbrake pressed before the loop, not from the driver's outputs.
        EXPECT_EQ(controller->handbrakeInput, 1.0f);
    }
}

// Fingers on the race controls, served by the controls' own dispatcher, down to the inputs
// the player's car polls.
enum class On { Throttle, Brake, Handbrake, GearUp, GearDown, Slider, Nowhere, SliderAt };
// One scripted event. Up and Cancel need only the finger's number, so their place can stay at the
// default.
struct Finger {
    enum Kind { Down, Move, Up, Cancel };
    // Counted from the first frame after the set-up, not from the start of the engine.
    int frame;
    Kind kind;
    int finger;
    On on = On::Nowhere;
    // For SliderAt: a point in the slider's space (its ends at x = -2 and +2).
    glm::vec2 local{0.0f};
};
// The car's inputs once the fingers are where the events left them.
struct Inputs {
    float throttle, brake, handbrake;
    // Relative to the gear the box is in when the check is made: 1, 0 or -1.
    int gearStep;
    bool sliderHeld;
    // Checked while the slider is held; a released one is springing back.
    float steer = 0.0f;
};
struct TouchCase {
    const char* name;
    std::vector<Finger> events;
    Inputs want;
};

using F = Finger;
// The common opening of several cases: finger 0 on the throttle, finger 1 dragged to the right
// end. It uses frames 0 to 2, so events added to it start at frame 3.
const std::vector<Finger> kThrottleAndRightLock = {{0, F::Down, 0, On::Throttle},
                                                   {1, F::Down, 1, On::Slider},
                                                   {2, F::Move, 1, On::SliderAt, {2, 0}}};

// The list is taken by value, so adding to it leaves the shared opening as it was.
std::vector<Finger> Then(std::vector<Finger> events, std::initializer_list<Finger> more) {
    events.insert(events.end(), more);
    return events;
}

// Some rows copy kThrottleAndRightLock, so this table must stay below it: objects in one source
// file are initialised in the order they are defined. In the drag row, 0.6 on a track reaching to
// 2 is position 0.3, which the curve turns into 0.4 * 0.3 = 0.12. A drag to -5 is clamped to
// position -1, which is full left lock.
const TouchCase kTouchCases[] = {
    {"throttle held while the other finger steers to full right lock",
     kThrottleAndRightLock,
     {1, 0, 0, 0, true, 1.0f}},
    {"lifting the throttle finger releases only the throttle",
     Then(kThrottleAndRightLock, {{3, F::Up, 0}}),
     {0, 0, 0, 0, true, 1.0f}},
    {"lifting the slider finger leaves the throttle held",
     Then(kThrottleAndRightLock, {{3, F::Up, 1}}),
     {1, 0, 0, 0, false}},
    {"a drag to 0.3 of the way right steers through the curve",
     {{0, F::Down, 1, On::Slider}, {1, F::Move, 1, On::SliderAt, {0.6f, 0}}},
     {0, 0, 0, 0, true, 0.12f}},
    {"the slider follows its finger past the end and off the track",
     {{0, F::Down, 1, On::Slider}, {1, F::Move, 1, On::SliderAt, {-5.0f, 3.0f}}},
     {0, 0, 0, 0, true, -1.0f}},
    {"a touch down on the slider does not move it",
     {{0, F::Down, 1, On::Slider}},
     {0, 0, 0, 0, true, 0.0f}},
    {"sliding off the pedal keeps it pressed",
     {{0, F::Down, 0, On::Throttle}, {1, F::Move, 0, On::Nowhere}},
     {1, 0, 0, 0, false}},
    {"... until that finger lifts",
     {{0, F::Down, 0, On::Throttle}, {1, F::Move, 0, On::Nowhere}, {2, F::Up, 0}},
     {0, 0, 0, 0, false}},
    {"a cancelled touch releases its pedal",
     {{0, F::Down, 0, On::Throttle}, {1, F::Cancel, 0}},
     {0, 0, 0, 0, false}},
    {"throttle and brake under two fingers: the brake wins",
     {{0, F::Down, 0, On::Throttle}, {0, F::Down, 1, On::Brake}},
     {0, 1, 0, 0, false}},
    {"a finger slid from the brake onto the throttle only brakes",
     {{0, F::Down, 0, On::Brake}, {1, F::Move, 0, On::Throttle}},
     {0, 1, 0, 0, false}},
    {"a finger that lands off the controls is not followed onto a pedal",
     {{0, F::Down, 0, On::Nowhere}, {1, F::Move, 0, On::Throttle}},
     {0, 0, 0, 0, false}},
    {"throttle, steering and handbrake under three fingers",
     Then(kThrottleAndRightLock, {{3, F::Down, 2, On::Handbrake}}),
     {1, 0, 1, 0, true, 1.0f}},
    {"gear up held", {{0, F::Down, 0, On::GearUp}}, {0, 0, 0, 1, false}},
    {"gear down held", {{0, F::Down, 0, On::GearDown}}, {0, 0, 0, -1, false}},
    {"both gear buttons held cancel out",
     {{0, F::Down, 0, On::GearUp}, {0, F::Down, 1, On::GearDown}},
     {0, 0, 0, 0, false}},
};

class RaceControlTouches : public MobileInputTest, public testing::WithParamInterface<TouchCase> {
protected:
    // Turns a place on the controls into screen coordinates. It reads the controls, so SetUpCar
    // must have run.
    glm::vec2 PointOf(const Finger& e) const {
        switch (e.on) {
            case On::Throttle:
                return ScreenPointOf(controls, *controls.throttle);
            case On::Brake:
                return ScreenPointOf(controls, *controls.brake);
            case On::Handbrake:
                return ScreenPointOf(controls, *controls.handbrake);
            case On::GearUp:
                return ScreenPointOf(controls, *controls.gearUp);
            case On::GearDown:
                return ScreenPointOf(controls, *controls.gearDown);
            case On::Slider:
                return ScreenPointOf(controls, *controls.slider);
            case On::Nowhere:
                // The middle of the screen, between the controls.
                return ScreenPointOf(controls, *controls.buttons);
            case On::SliderAt: {
                // Goes from the slider's own space to the world and then through the HUD camera to
                // the screen, so the rows can be written in track units whatever the screen size.
                const glm::vec3 p = controls.cam->WorldToScreenPoint(
                    controls.slider->transform().TransformPoint(glm::vec3(e.local, 0.0f)));
                return {p.x, p.y};
            }
        }
        // Every listed place has returned above; this gives the function a value on the path after
        // the switch.
        return {};
    }
};

TEST_P(RaceControlTouches, MapToThePlayersInputs) {
    const TouchCase& c = GetParam();
    const Inputs& want = c.want;
    SetUpCar(false);
    engine::Drivetrain& box = *car->GetComponent<engine::Drivetrain>();
    // Keeps the gear from changing unless a gear button asks for it.
    box.automatic = false;
    // Taken after SetUpCar, which runs a frame of its own, so that offset 0 is the next frame to
    // come.
    const int64_t first = NextFrame();
    int last = 0;
    // The whole script is laid down before any of its frames run, so each point is worked out with
    // the controls as they stand after the set-up.
    for (const Finger& e : c.events) {
        const int64_t frame = first + e.frame;
        switch (e.kind) {
            case Finger::Down:
                script->TouchDown(frame, e.finger, PointOf(e));
                break;
            case Finger::Move:
                script->TouchMove(frame, e.finger, PointOf(e));
                break;
            case Finger::Up:
                script->TouchUp(frame, e.finger);
                break;
            case Finger::Cancel:
                script->TouchCancel(frame, e.finger);
                break;
        }
        // Events at offsets 0 to 2 need three frames, and the extra one makes four, which is last
        // + 2.
        last = std::max(last, e.frame);
    }
    // One frame more: the cars may poll before the dispatch of the last frame.
    RunFrames(last + 2);
    EXPECT_EQ(controller->throttleInput, want.throttle);
    EXPECT_EQ(controller->brakeInput, want.brake);
    EXPECT_EQ(controller->handbrakeInput, want.handbrake);
    EXPECT_EQ(controller->targetGear, box.gear() + want.gearStep);
    EXPECT_EQ(controls.slider->isHeld, want.sliderHeld);
    // Cases that let go of the slider, or never touch it, have no steering value to compare, since
    // a released slider is still moving towards the centre.
    if (want.sliderHeld) {
        // The tolerance is wider than in the tests that set the position directly, because this
        // value has been to screen coordinates and back.
        EXPECT_NEAR(controller->steerInput, want.steer, 2e-3f);
        // The knob sits under the finger, clamped to the track's ends at -2 and +2.
        EXPECT_NEAR(controls.slider->indicator->localPosition().x,
                    2.0f * controls.slider->currentPosition, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RaceControlTouches, testing::ValuesIn(kTouchCases),
                         [](const testing::TestParamInfo<TouchCase>& info) {
                             // GoogleTest allows no spaces or punctuation in these names, so a
                             // case is known by its index and not by its sentence: the first row
                             // is Case0. A row added in the middle renumbers those after it.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(MobileInputTest, TouchRaysSeeOnlyTheControlsLayer) {
    SetUpCar(false);
    // Every control lies on the touch layer, and the dispatcher looks through the HUD camera.
    for (const BoolButton* button : {controls.throttle, controls.brake, controls.handbrake,
                                     controls.gearUp, controls.gearDown}) {
        EXPECT_EQ(button->gameObject().layer(), kTouchLayer) << button->name();
        EXPECT_NE(button->GetComponent<engine::BoxCollider>(), nullptr) << button->name();
    }
    EXPECT_EQ(controls.slider->gameObject().layer(), kTouchLayer);
    EXPECT_EQ(controls.built.dispatcher->cam.get(), controls.cam);
    // A collider of another layer between the camera and the throttle does not stop the touch.
    {
        engine::BuildScope scope;
        auto* screen = engine::GameObject::Create("InFront");
        screen->transform().SetPosition(controls.throttle->transform().position() +
                                        glm::vec3(0, 0, -5));
        // At 30 by 30 the box covers the pedal completely, so a ray that tested every layer would
        // meet it first and the throttle would stay up.
        screen->AddComponent<engine::BoxCollider>()->SetSize({30.0f, 30.0f, 0.2f});
    }
    script->TouchDown(NextFrame(), 0, ScreenPointOf(controls, *controls.throttle));
    RunFrames(2);
    EXPECT_TRUE(controls.throttle->isPressed);
    EXPECT_EQ(controller->throttleInput, 1.0f);
}

TEST_F(MobileInputTest, SliderDragPositionsMapAlongTheTrack) {
    SetUpCar(false);
    controls.slider->OnTouchDown({0, 0});
    // The knob's parent is the space its travel is measured in, so the points below are projected
    // from there.
    engine::Transform& space = *controls.slider->indicator->parent();
    struct Case {
        float localX, position;
    };
    // Ends at -2 and +2: the centre is 0, beyond the ends clamps.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {-0.6f, -0.3f},
                          {2.0f, 1.0f}, {5.0f, 1.0f}, {-9.0f, -1.0f}};
    // The position is the local x divided by 2 and clamped to the range -1 to 1, so -0.6 gives
    // -0.3 and 5 gives 1.
    for (const Case& c : cases) {
        const glm::vec3 p =
            controls.cam->WorldToScreenPoint(space.TransformPoint({c.localX, 0, 0}));
        // Drags are handed over in screen coordinates, as the dispatcher would do, but called
        // directly so that no frame has to run between the points.
        controls.slider->OnTouchDrag({p.x, p.y});
        EXPECT_NEAR(controls.slider->currentPosition, c.position, 1e-3f) << c.localX;
    }
}

TEST_F(MobileInputTest, ReleasedSliderSpringsBackAndRests) {
    SetUpCar(false);
    auto* wheelObject = engine::GameObject::Create("WheelPicture");
    // A plain object is enough here, as only the rotation the slider writes to it is read.
    controls.slider->wheel = &wheelObject->transform();
    controls.slider->OnTouchDown({0, 0});
    controls.slider->currentPosition = 1.0f;
    controls.slider->OnTouchUp();
    float expected = 1.0f;
    // Each frame keeps nine tenths of the value, so after 51 frames about 0.0046 of the full 1.0
    // is left and the slider is still awake.
    for (int frame = 1; frame <= 51; ++frame) {
        RunFrames(1);
        expected *= 0.9f;
        ASSERT_NEAR(controls.slider->currentPosition, expected, 1e-5f) << frame;
        ASSERT_TRUE(controls.slider->enabled()) << frame;
    }
    // Full travel turns the wheel by 135 degrees in the negative z direction, and Euler angles are
    // read back between 0 and 360. With 0.0046 left, that is about 359.4.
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
    // The sensors are declared before the first call to Instance, so the control finds a gyroscope
    // when it starts.
    engine::DeviceInfo::SetMotionSensors(true, true);
    GyroControl* gyro = GyroControl::Instance();
    ASSERT_NE(gyro, nullptr);
    // A second call must return the same object, since every reader shares one tilt reading.
    EXPECT_EQ(GyroControl::Instance(), gyro);
    EXPECT_TRUE(gyro->gyroOn);
    struct Case {
        float gx, input;
    };
    // The input is the sideways gravity divided by 0.8 and clamped to -1 to 1: 0.4 gives 0.5,
    // while 1.0 would be 1.25 and stops at 1.
    const Case cases[] = {{0.0f, 0.0f}, {0.4f, 0.5f}, {-0.2f, -0.25f},
                          {0.8f, 1.0f}, {1.0f, 1.0f}, {-0.95f, -1.0f}};
    for (const Case& c : cases) {
        script->SetGravity(NextFrame(), {c.gx, -0.5f, -0.5f});
        RunFrames(1);
        EXPECT_NEAR(gyro->currentInput, c.input, 1e-5f) << c.gx;
    }
    // Stopping freezes the reading and does not centre it. The last case left it at -1, and the
    // new gravity, worth 0.5, must not show up.
    gyro->StopGyro();
    EXPECT_FALSE(gyro->gyroOn);
    script->SetGravity(NextFrame(), {0.4f, -0.5f, -0.5f});
    RunFrames(2);
    EXPECT_NEAR(gyro->currentInput, -1.0f, 1e-5f);  // no longer read
}

TEST_F(GyroTest, AccelerometerOnlyDevicesReadTheLatestAccelerationAtPointSevenG) {
    engine::DeviceInfo::SetMotionSensors(false, true);
    GyroControl* gyro = GyroControl::Instance();
    // The factor comes to about 1.11. Being above 1, it lets a new reading replace the old one
    // completely within a single frame, which the checks below rely on.
    EXPECT_NEAR(gyro->lowPassFilterFactor, 1.0f / 60.0f / 0.015f, 1e-5f);
    // The first frame only seeds the filter.
    EXPECT_EQ(gyro->currentInput, 0.0f);
    // The acceleration is written into the frame's raw input. Divided by 0.7, 0.35 gives 0.5, and
    // the later -0.9 would give about -1.29 and is clamped to -1.
    script->At(NextFrame(), [](engine::RawInput& raw) { raw.acceleration = {0.35f, 0, -1}; });
    RunFrames(1);
    EXPECT_NEAR(gyro->currentInput, 0.5f, 1e-5f);
    script->At(NextFrame(), [](engine::RawInput& raw) { raw.acceleration = {-0.9f, 0, -1}; });
    RunFrames(1);
    EXPECT_NEAR(gyro->currentInput, -1.0f, 1e-5f);
}

// No sensors are declared here, so the test depends on the fixture starting without them.
TEST_F(GyroTest, WithoutMotionSensorsTiltStaysCentred) {
    career::Options::SetSteeringWithGyro(true);
    GyroControl* gyro = GyroControl::Instance();
    // With a gyroscope this gravity would read as 0.75, so the zero below shows that it is ignored
    // even with the tilt option on.
    script->SetGravity(NextFrame(), {0.6f, -0.5f, -0.5f});
    RunFrames(3);
    EXPECT_EQ(gyro->currentInput, 0.0f);
    EXPECT_FALSE(gyro->gyroOn);
}

}  // namespace
