/*
 * Drives cars through simulated frames and physics steps and checks the motion and the controller
 * inputs that come out. Touches, axes and keys are scripted for the coming frame with NextFrame,
 * and RunFrames or Steps then lets the engine deliver them to the car's controller, whose inputs
 * the drivetrain and dynamics act on. The keyboard and gamepad cases use a bare car built straight
 * from a VehicleSpec. The steering assist is stepped by hand on a track of buoys, so that the
 * inputs it reads stay as the case set them.
 */
#include <vector>

#include "VehicleTest.h"
#include "career/Options.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "race/TrackController.h"
#include "vehicle/AxisCarController.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/NullCarController.h"
#include "vehicle/SteeringHelper.h"

namespace {

using setup::CarModel;

class DrivingTest : public VehicleTest {};

TEST_F(DrivingTest, ASpawnedCarDrivesTurnsAndStopsUnderScriptedTouches) {
    career::Options::SetSteeringWithGyro(false);
    Controls controls = MakeControls();
    vehicle::Car* car = Spawn(0, CarModel::Vice, 0, true, {0, 0, -900});
    auto& box = *car->GetComponent<engine::Drivetrain>();
    auto& dynamics = *car->GetComponent<engine::CarDynamics>();
    RunFrames(1);

    script->TouchDown(NextFrame(), 0, ScreenPointOf(controls, *controls.throttle));
    // Finger 0 stays down from here to the end of the test. The car starts at x = 0 and z = -900,
    // so the checks below ask for more than 50 units of travel with at most 0.5 of sideways drift.
    Steps(600);
    EXPECT_GT(box.velo, 20.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(car->transform().position().z, -850.0f);

    // The slider held right turns the car right (+yaw).
    const float yawBefore = car->transform().eulerAngles().y;
    // The slider has to be held before its position is written, because a released one springs
    // back towards the centre.
    controls.slider->OnTouchDown({0, 0});
    controls.slider->currentPosition = 0.6f;
    Steps(200);
    // DeltaAngle takes the short way round, so a yaw that passes 360 still counts as a right turn.
    // The result is only meaningful while the car has turned less than half a circle.
    EXPECT_GT(engine::math::DeltaAngle(yawBefore, car->transform().eulerAngles().y), 20.0f);
    // An up vector with y above 0.85 leans less than about 32 degrees, so the car has not rolled
    // over in the turn.
    EXPECT_GT(car->transform().up().y, 0.85f);
    controls.slider->OnTouchUp();

    // Both pedals: the brake wins and the car stops.
    script->TouchDown(NextFrame(), 1, ScreenPointOf(controls, *controls.brake));
    // StepsWhile gives up after 800 steps, so a false result means the speed fell to 1 or less
    // within them.
    const bool rolling = StepsWhile(800, [&] { return dynamics.speed() > 1.0f; });
    EXPECT_FALSE(rolling);
    auto* controller = car->GetComponent<vehicle::MobileCarController>();
    EXPECT_EQ(controller->brakeInput, 1.0f);
    EXPECT_EQ(controller->throttleInput, 0.0f);
}

TEST_F(DrivingTest, AViceAtFullThrottleHoldsItsTopSpeed) {
    Controls controls = MakeControls();
    vehicle::Car* car = Spawn(0, CarModel::Vice, 0, true, {0, 0, -950});
    // The pedal is set directly, with no finger scripted, so it stays down for all 1800 steps.
    controls.throttle->keepPressed = true;
    controls.throttle->isPressed = true;
    Steps(1800);
    const auto& box = *car->GetComponent<engine::Drivetrain>();
    // The lower bound shows that the car really gets to its limit of 50 and the upper one that it
    // does not creep past it, with 1e-3 left for float rounding.
    EXPECT_GT(box.velo, 49.0f);
    EXPECT_LE(box.velo, 50.0f + 1e-3f);
    EXPECT_LE(box.DisplaySpeed(), 360);
}

// A bare car with the keyboard and gamepad controller.
class AxisControllerTest : public VehicleTest {
protected:
    AxisControllerTest() {
        spec.veloLimit = 50.0f;
        // The root is placed at the spec's own ride height above y = 0, so changing the spec moves
        // the start height with it.
        parts =
            engine::VehicleFactory::Build(spec, {0, engine::VehicleFactory::RideHeight(spec), 0});
        controller = parts.root->AddComponent<vehicle::AxisCarController>();
    }
    engine::VehicleSpec spec;
    engine::VehicleFactory::Car parts;
    // Points at a component that belongs to the root object, so it must not be used once a test
    // has destroyed that component.
    vehicle::AxisCarController* controller = nullptr;
};

TEST_F(AxisControllerTest, ReadsTheNamedAxesAndButtons) {
    script->SetAnalogAxis(NextFrame(), "TriggerRight", 0.8f);
    script->SetAnalogAxis(NextFrame(), "LeftX", -0.6f);
    script->PressKey(NextFrame(), engine::KeyCode::Space);
    script->PressKey(NextFrame(), engine::KeyCode::Return);
    RunFrames(2);
    // Compared with the named axis and not with the scripted 0.8, so any shaping of the raw value
    // on its way to the axis does not matter. The sign checks stop two zeros from passing as a
    // match.
    EXPECT_NEAR(controller->throttleInput, engine::Input::GetAxis("Throttle"), 1e-6f);
    EXPECT_GT(controller->throttleInput, 0.0f);
    EXPECT_NEAR(controller->steerInput, engine::Input::GetAxis("Horizontal"), 1e-6f);
    EXPECT_LT(controller->steerInput, 0.0f);
    EXPECT_GT(controller->handbrakeInput, 0.0f);
    EXPECT_TRUE(controller->startEngineInput);
}

TEST_F(AxisControllerTest, ShiftButtonsStepOnTheFrameTheyGoDown) {
    // With automatic shifting off, the gear changes only because the controller asks for it.
    parts.drivetrain->automatic = false;
    RunFrames(1);
    const int start = parts.drivetrain->gear();
    script->TapKey(NextFrame(), engine::KeyCode::E);
    RunFrames(1);
    EXPECT_EQ(controller->targetGear, start + 1);
    RunFrames(1);  // still the same gear asked for, no second step
    EXPECT_EQ(controller->targetGear, parts.drivetrain->gear());
}

TEST_F(AxisControllerTest, AGateShifterTakesTheHeldGearButton) {
    parts.drivetrain->gateShifter = true;
    engine::InputBindings bindings = engine::InputBindings::Defaults();
    const char* gates[] = {"reverse", "neutral", "first", "second",
                           "third",   "fourth",  "fifth", "sixth"};
    // Each gate name is bound to a device button of the same name, on top of the default bindings.
    for (const char* gate : gates) {
        bindings.buttons.push_back({gate, {}, {gate}});
    }
    engine.GetSystem<engine::InputSystem>()->SetBindings(bindings);
    struct Case {
        std::vector<const char*> held;
        int gear;
    };
    // The expected gear is the gate's index in the list above: reverse is 0, neutral 1, first 2
    // and sixth 7. With no gate held the answer is neutral, and with two held the earlier one in
    // the list wins, so fifth with second gives 3.
    const Case cases[] = {{{}, 1},        {{"reverse"}, 0},         {{"first"}, 2},
                          {{"sixth"}, 7}, {{"fifth", "second"}, 3}, {{"neutral", "third"}, 1}};
    for (const Case& c : cases) {
        // Every gate is released first, so a button from the previous case cannot linger. Both
        // loops write to the same frame, so the held buttons must come second.
        for (const char* gate : gates) {
            script->SetDeviceButton(NextFrame(), gate, false);
        }
        for (const char* gate : c.held) {
            script->SetDeviceButton(NextFrame(), gate, true);
        }
        RunFrames(1);
        EXPECT_EQ(controller->targetGear, c.gear) << c.held.size();
    }
}

TEST_F(AxisControllerTest, NullControllerAsksForNothing) {
    // The axis controller goes first, so that the null controller is the one left to answer for
    // the car.
    engine::DestroyImmediate(controller);
    auto* none = parts.root->AddComponent<vehicle::NullCarController>();
    script->SetAnalogAxis(NextFrame(), "TriggerRight", 1.0f);
    RunFrames(3);
    EXPECT_EQ(none->throttleInput, 0.0f);
    EXPECT_EQ(none->brakeInput, 0.0f);
    EXPECT_EQ(none->steerInput, 0.0f);
    EXPECT_EQ(none->handbrakeInput, 0.0f);
    // Asking for the gear the box is already in means asking for no shift.
    EXPECT_EQ(none->targetGear, parts.drivetrain->gear());
}

// The steering assist against a straight track whose buoys all point one way.
class SteeringHelperTest : public VehicleTest {
protected:
    void MakeTrack(int buoys, float heading) {
        auto* go = engine::GameObject::Create("Track");
        track = go->AddComponent<race::TrackController>();
        // All buoys share one heading, so the track angle is the same whichever of them is
        // consulted. They are children of the track object and go when it is destroyed.
        for (int i = 0; i < buoys; ++i) {
            auto* buoy = engine::GameObject::Create("Buoy", &go->transform());
            buoy->transform().SetEulerAngles({0, heading, 0});
            track->buoys.push_back(&buoy->transform());
        }
        track->carsBuoys = {0};
    }

    race::TrackController* track = nullptr;
};

TEST_F(SteeringHelperTest, EasesTheCarTowardsTheTrackOnlyWithEnoughBuoys) {
    struct Case {
        int buoys;
        float startYaw;
        float steer;
        bool throttle;
        bool eased;
    };
    const Case cases[] = {
        {15, 3.0f, 0.0f, true, true},    // close to the track direction
        {14, 3.0f, 0.0f, true, false},   // too few buoys: off for the race
        {15, 6.0f, 0.0f, true, false},   // beyond maxAngle
        {15, -3.0f, -0.8f, true, true},  // any leftward input qualifies
        {15, 3.0f, 0.3f, true, false},   // steering right
        {15, 3.0f, 0.0f, false, false},  // off the throttle
        {15, 358.0f, 0.0f, true, true},  // across north, the short way
    };
    // Each case builds its own track, controls and car and removes them at the end, so nothing
    // carries over to the next row.
    for (const Case& c : cases) {
        MakeTrack(c.buoys, 0.0f);
        Controls controls = MakeControls();
        vehicle::Car* car = Spawn(0, CarModel::Vice, 0, true);
        car->transform().SetEulerAngles({0, c.startYaw, 0});
        auto* helper = car->GetComponent<vehicle::SteeringHelper>();
        // What the race gives the assist when the car joins it.
        helper->trackAngle = [this] { return track->GetTrackAngleForPlayer(); };
        helper->trackBuoys = static_cast<int>(track->buoys.size());
        auto* controller = car->GetComponent<engine::CarController>();
        RunFrames(1);
        // The rows with 14 and 15 buoys lie on either side of the limit, which is strict: a count
        // equal to kMinBuoys leaves the assist off.
        EXPECT_EQ(helper->enabled(), c.buoys > vehicle::SteeringHelper::kMinBuoys);
        // Written after the frame has run, since the controller's own poll would overwrite them.
        controller->steerInput = c.steer;
        controller->throttleInput = c.throttle ? 1.0f : 0.0f;
        const float before = car->transform().eulerAngles().y;
        // One step by hand, with the inputs it reads held as they are.
        if (helper->enabled()) {
            helper->FixedUpdate();
        }
        const float after = car->transform().eulerAngles().y;
        // An eased car moves by the fraction correctionSpeed of the angle left to heading 0. From
        // 358 that is up through 360, over 2 degrees and not 358.
        const float expected =
            c.eased ? engine::math::LerpAngle(before, 0.0f, helper->correctionSpeed) : before;
        EXPECT_NEAR(engine::math::DeltaAngle(after, expected), 0.0f, 1e-3f)
            << c.buoys << " " << c.startYaw;
        if (c.eased) {
            EXPECT_LT(std::abs(engine::math::DeltaAngle(after, 0.0f)),
                      std::abs(engine::math::DeltaAngle(before, 0.0f)));
        }
        // The car goes before the track, because its helper holds a callback that reads the track.
        engine::DestroyImmediate(&car->gameObject());
        engine::DestroyImmediate(&controls.buttons->gameObject());
        engine::DestroyImmediate(&track->gameObject());
    }
}

}  // namespace
