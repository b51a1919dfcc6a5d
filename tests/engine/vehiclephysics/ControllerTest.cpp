/*
 * Drives a spawned car through a scripted controller and checks what reaches the car: polling,
 * smoothed inputs, gear requests, resets, wheel poses and the chase camera. A test sets fields on
 * the controller, runs frames, and reads the results from the drivetrain, the dynamics or the
 * transforms. A frame covers 0.025 s of game time, or 2.5 physics steps of 0.01 s, so input is
 * read per frame while the car moves per step. Settling time matters throughout: checks come after
 * enough frames for the car or camera to come to rest.
 */
#include "TestTrack.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclephysics/CarCameraController.h"

using namespace engine;

using ControllerTest = TestTrackTest;

TEST_F(ControllerTest, PollsOncePerFrameAndHoldsTheCarWhenSwitchedOff) {
    auto car = SpawnCar();
    // Initialisation is looked for after one frame, and the poll count is taken after that so the
    // start does not blur the comparison.
    RunFrames(1);
    EXPECT_TRUE(car.controller->initialised);
    const int before = car.controller->polls;
    RunFrames(30);  // 30 frames of 2.5 physics steps each
    EXPECT_EQ(car.controller->polls - before, 30);

    car.controller->throttle = 1.0f;
    RunFrames(120);
    ASSERT_GT(car.drivetrain().velo, 10.0f);
    // Throttle stays at 1 on the controller from here on, so the stop has to come from the
    // switch-off itself.
    car.controller->SetEnabled(false);
    const int off = car.controller->polls;
    RunFrames(200);
    EXPECT_EQ(car.controller->polls, off);
    EXPECT_LT(car.drivetrain().velo, 0.1f);  // braked to a stop though the throttle is held
    EXPECT_EQ(car.dynamics().throttle, 0.0f);

    // The throttle that was held all the while takes effect again as soon as polling resumes.
    car.controller->SetEnabled(true);
    RunFrames(120);
    EXPECT_GT(car.drivetrain().velo, 5.0f);
}

TEST_F(ControllerTest, InputsAreSmoothedAndSteeringNarrowsWithSpeed) {
    auto car = SpawnCar(0, -900, 40.0f);
    car.controller->throttle = 1.0f;
    RunFrames(1);
    // Throttle rises at its rate, not at once.
    EXPECT_GT(car.dynamics().throttle, 0.0f);
    // One frame is too short to reach full throttle; 30 more must bring it to exactly 1, not
    // merely close.
    EXPECT_LT(car.dynamics().throttle, 1.0f);
    RunFrames(30);
    EXPECT_EQ(car.dynamics().throttle, 1.0f);

    car.controller->steer = 1.0f;
    RunFrames(30);
    // Sampled about 1.5 s after the start, while the car is still slower than later on. This is
    // the reference for the full-lock value at 40 m/s.
    const float atSpeed = car.dynamics().steering;
    EXPECT_GT(atSpeed, 0.3f);
    car.controller->steer = 0.0f;
    // Fifteen seconds with the wheel straight take the car up to its limit, so the second steering
    // sample is made at 40 m/s.
    RunFrames(600);
    ASSERT_NEAR(car.drivetrain().velo, 40.0f, 0.5f);
    car.controller->steer = 1.0f;
    RunFrames(30);
    EXPECT_LT(car.dynamics().steering, atSpeed);
    // The reduction has a floor: even at the limit the steering stays above the tuned share.
    EXPECT_GT(car.dynamics().steering, car.controller->tuning.steerShareAtSpeed);
}

TEST_F(ControllerTest, TargetGearStepsTheGearboxOneGearAtATime) {
    auto car = SpawnCar();
    car.drivetrain().automatic = false;
    RunFrames(5);
    ASSERT_EQ(car.drivetrain().gear(), Drivetrain::kFirst);
    car.controller->gearStep = 1;  // held: one above the current gear on every poll
    // StepsWhile returns true if the condition still held after the last step, so false here means
    // that gear 7 was reached within 400 steps.
    const bool reachedTop = StepsWhile(400, [&] { return car.drivetrain().gear() < 7; });
    EXPECT_FALSE(reachedTop);
    EXPECT_EQ(car.drivetrain().gear(), 7);  // as far as there are gears
    // Held at -1 the request walks down through the gears until reverse is in.
    car.controller->gearStep = -1;
    RunUntil([&] { return car.drivetrain().gear() == Drivetrain::kReverse; }, 200);
    car.controller->gearStep = 0;
    car.controller->throttle = 1.0f;
    // Turned off so that throttle in reverse drives the car backwards instead of being taken as a
    // wish for first gear.
    car.controller->tuning.brakeReverses = false;
    RunFrames(120);
    EXPECT_LT(car.dynamics().forwardSpeed(), -2.0f);
}

// The driver reference must not keep a destroyed component reachable, since drivers can go away
// before the car does.
TEST_F(ControllerTest, CarriesTheAiFlagAndDriver) {
    auto car = SpawnCar();
    auto* driver = car.parts.root->AddComponent<ScriptedCarController>();
    car.controller->aiControlled = true;
    car.controller->aiDriver = driver;
    EXPECT_EQ(car.controller->aiDriver.get(), driver);
    DestroyImmediate(driver);
    EXPECT_FALSE(car.controller->aiDriver);  // reads as empty once the driver is gone
}

TEST_F(ControllerTest, ResetPutsTheCarAtAPoseAtRest) {
    auto car = SpawnCar();
    car.controller->throttle = 1.0f;
    car.controller->steer = 0.5f;
    RunFrames(200);
    ASSERT_GT(car.drivetrain().velo, 15.0f);
    // Inputs are cleared before the reset, otherwise the car would drive off the pose during the
    // 80 frames that follow.
    car.controller->throttle = 0.0f;
    car.controller->steer = 0.0f;
    // One unit above the height at which the car rests, so the reset leaves a short drop to
    // absorb.
    const glm::vec3 pose(100, 1 + VehicleFactory::RideHeight({}), 50);
    car.dynamics().Reset(pose, glm::vec3(0, 90, 0));
    // Both velocities must be exactly zero straight after the call, before a physics step has run.
    EXPECT_EQ(car.parts.body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car.parts.body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_TRUE(Near(car.transform().position(), pose));
    RunFrames(80);  // drops the 1 unit and settles
    EXPECT_TRUE(Near(car.transform().position(), pose - glm::vec3(0, 1, 0), 0.15f));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1.0f);
    EXPECT_LT(car.drivetrain().velo, 0.2f);
}

TEST_F(ControllerTest, WheelObjectsFollowTheirWheels) {
    auto car = SpawnCar();
    car.controller->steer = 1.0f;
    RunFrames(30);
    // Index 0 is the front left wheel and index 2 the rear left one, as the offsets checked below
    // show for the first.
    const Transform& fl = car.parts.wheels[0]->transform();
    const Transform& rl = car.parts.wheels[2]->transform();
    const glm::vec3 local = car.transform().InverseTransformPoint(fl.position());
    EXPECT_NEAR(local.x, -0.8f, 1e-3f);
    EXPECT_NEAR(local.z, 1.3f, 1e-3f);
    EXPECT_NEAR(fl.position().y, 0.34f, 0.02f);  // the wheel's centre a radius above the road
    // DeltaAngle takes the short way round, so headings on either side of 0, such as 359 and 20,
    // compare as 21 degrees.
    const float frontYaw = math::DeltaAngle(car.transform().eulerAngles().y, fl.eulerAngles().y);
    EXPECT_NEAR(frontYaw, car.dynamics().steering * car.dynamics().maxSteerAngle, 0.5f);
    EXPECT_GT(frontYaw, 10.0f);
    // The rear wheel does not steer and must keep the heading of the body.
    EXPECT_NEAR(math::DeltaAngle(car.transform().eulerAngles().y, rl.eulerAngles().y), 0.0f, 0.5f);
}

TEST_F(ControllerTest, ChaseCameraIsSizedToTheCarAndFollowsIt) {
    auto car = SpawnCar();
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<CarCameraController>();
    camera->SetCamera(0, car.parts.root);
    // The chassis box is 4.2 long: 1.2 x 4.2 = 5.04.
    EXPECT_NEAR(camera->distance, 5.04f, 1e-3f);
    // Height and pitch come from the same length: 0.3 x 4.2 = 1.26.
    EXPECT_NEAR(camera->height, 1.26f, 1e-3f);
    EXPECT_NEAR(camera->pitchAngle, -1.26f, 1e-3f);
    EXPECT_EQ(camera->mode, 0);

    car.controller->throttle = 1.0f;
    RunFrames(300);
    const glm::vec3 toCar = car.transform().position() - cameraObject->transform().position();
    // A dot product above 0.9 keeps the camera within about 26 degrees of straight behind the car.
    EXPECT_GT(glm::dot(glm::normalize(toCar), car.transform().forward()), 0.9f);
    EXPECT_NEAR(cameraObject->transform().position().y, car.transform().position().y + 1.26f,
                0.05f);
    EXPECT_GT(glm::dot(cameraObject->transform().forward(), glm::normalize(toCar)), 0.999f);

    // A small target still gets the minimum distance.
    auto* small = GameObject::Create("Small");
    small->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    camera->SetCamera(0, small);
    // By length alone this target would get 1.2 x 1 = 1.2, so the result shows the lower bound of
    // 4.
    EXPECT_NEAR(camera->distance, 4.0f, 1e-4f);
}

struct ClearanceCase {
    // Used in failure messages and, with its spaces replaced, as the test name.
    const char* name;
    glm::vec3 blockCentre;  // none when the size is zero
    glm::vec3 blockSize;
    // Blocked cases expect half a metre short of the near face. The van is centred at -4.6 and 4.2
    // long, so it begins at -2.5 and the camera stops at 2.0; the wall begins at -3.75, giving
    // 3.25.
    float expectedBehind;  // metres behind the car's origin, along -Z
};

class ChaseClearanceTest : public ControllerTest,
                           public testing::WithParamInterface<ClearanceCase> {};

// The car stands still facing +Z; the chase wants to be 5.04 m behind it. Another car parked
// right behind it (after a hit from behind, one that stands taller than the camera), or a
// wall there, holds the camera short of
// itself; a trigger volume and the car's own body do not.
TEST_P(ChaseClearanceTest, TheChaseStopsShortOfWhatStandsBehindTheCar) {
    const ClearanceCase& c = GetParam();
    auto car = SpawnCar();
    if (c.blockSize.x > 0.0f) {
        auto* block = GameObject::Create("Block");
        block->transform().SetPosition(c.blockCentre);
        block->AddComponent<BoxCollider>()->SetSize(c.blockSize);
    }
    auto* trigger = GameObject::Create("Checkpoint");
    // Spans z from -5 to -3, across the line from the car to the wanted camera place, in all three
    // cases. If triggers counted as obstacles, the case with nothing behind would fail.
    trigger->transform().SetPosition({0.0f, 1.0f, -4.0f});
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetSize({16.0f, 6.0f, 2.0f});
    box->SetTrigger(true);
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<CarCameraController>();
    camera->SetCamera(0, car.parts.root);
    RunFrames(60);

    const glm::vec3 p = cameraObject->transform().position();
    // The car faces +Z, so the difference in z alone is the distance behind it.
    const float behind = car.transform().position().z - p.z;
    EXPECT_NEAR(behind, c.expectedBehind, 0.1f) << c.name;
    if (c.blockSize.x > 0.0f) {
        // The block is not rotated, so its corners are half its size either side of the centre and
        // a per-axis comparison is enough.
        const glm::vec3 low = c.blockCentre - 0.5f * c.blockSize;
        const glm::vec3 high = c.blockCentre + 0.5f * c.blockSize;
        const bool inside = glm::all(glm::greaterThan(p, low)) && glm::all(glm::lessThan(p, high));
        EXPECT_FALSE(inside) << c.name;
    }
}

// The car's origin stands at z = 0; its body ends 2.1 m behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChaseClearanceTest,
    testing::Values(
        ClearanceCase{"nothing behind", {}, {}, 5.04f},
        ClearanceCase{"a van right behind", {0.0f, 1.2f, -4.6f}, {1.8f, 2.4f, 4.2f}, 2.0f},
        ClearanceCase{"a wall behind", {0.0f, 2.0f, -4.0f}, {20.0f, 4.0f, 0.5f}, 3.25f}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts no spaces in a parameter name, so "a wall behind" becomes
        // "a_wall_behind".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ControllerTest, LosingPartsMidDriveIsSafe) {
    auto car = SpawnCar();
    car.controller->throttle = 1.0f;
    RunFrames(60);
    // Removed at once while the car is moving; the dynamics must drop the wheel from its list and
    // go on with three.
    DestroyImmediate(car.parts.wheels[0]);
    RunFrames(30);
    EXPECT_EQ(car.dynamics().wheels().size(), 3u);
    EXPECT_TRUE(car.dynamics().anyWheelGrounded());

    // With the body gone the dynamics stays attached to the car, and its queries must answer with
    // null and zero.
    DestroyImmediate(car.parts.body);
    RunFrames(30);
    EXPECT_EQ(car.dynamics().body(), nullptr);
    EXPECT_EQ(car.dynamics().speed(), 0.0f);

    Destroy(car.parts.root);
    // Destroy is given a few frames to take effect before the lookup by name.
    RunFrames(5);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
}
