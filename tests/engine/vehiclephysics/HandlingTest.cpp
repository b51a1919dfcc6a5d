/*
 * Drives complete cars on the test track and checks the handling as a whole: top speed, cornering,
 * braking, settling, handbrake, reverse, ghost layers and repeatability. Input is set on the
 * scripted controller and physics is advanced in steps of 0.01 s, so 100 steps are one second of
 * game time. Many tests first bring the car to a known speed and assert it, because the
 * measurement that follows means nothing otherwise. The last test builds its own engine twice and
 * compares the two runs bit by bit.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "TestTrack.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclephysics/Wheel.h"

using namespace engine;

using HandlingTest = TestTrackTest;

TEST_F(HandlingTest, FullThrottleReachesTheLimitAndHoldsIt) {
    // A car whose top display speed is 360 is limited to 50 m/s.
    auto car = SpawnCar(0, -950, 360.0f / 7.2f);
    car.controller->throttle = 1.0f;
    Steps(1400);                                                 // 14 s of game time
    EXPECT_GT(car.drivetrain().gear(), Drivetrain::kFirst + 2);  // shifted up on its own
    float lowest = 1e9f;
    float highest = 0.0f;
    // The callback returns true throughout, so StepsWhile serves as a per-step observer here and
    // runs the full 500 steps.
    StepsWhile(500, [&] {
        lowest = std::min(lowest, car.drivetrain().velo);
        highest = std::max(highest, car.drivetrain().velo);
        return true;
    });
    EXPECT_GT(lowest, 49.5f);
    EXPECT_LE(highest, 50.0f + 1e-3f);
    // The slowest speed allowed above, 49.5 m/s, shows as 356 (49.5 x 7.2 = 356.4, cut off).
    EXPECT_GE(car.drivetrain().DisplaySpeed(), 356);
    EXPECT_LE(car.drivetrain().DisplaySpeed(), 360);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 0.5f);  // straight on
    EXPECT_FALSE(car.dynamics().anyWheelSliding());

    // A lower limit slows the car down to it, a higher one lets it go faster.
    car.drivetrain().veloLimit = 30.0f;
    Steps(600);
    EXPECT_NEAR(car.drivetrain().velo, 30.0f, 0.5f);
}

TEST_F(HandlingTest, FullSteeringAt25TurnsWithoutRollingOver) {
    auto car = SpawnCar(0, 0, 25.0f);
    car.controller->throttle = 1.0f;
    Steps(1200);
    ASSERT_NEAR(car.drivetrain().velo, 25.0f, 0.5f);
    // The second pass starts from the turn of the first, so it also covers throwing the wheel from
    // one lock to the other.
    for (const float steer : {1.0f, -1.0f}) {
        car.controller->steer = steer;
        float turned = 0.0f;
        float yaw = car.transform().eulerAngles().y;
        const bool upright = StepsWhile(600, [&] {
            const float now = car.transform().eulerAngles().y;
            // Heading wraps at 360, so the turn is summed from small signed changes. Subtracting
            // the last heading from the first would lose whole turns and could flip the sign.
            turned += math::DeltaAngle(yaw, now);
            yaw = now;
            // An up component above 0.85 means less than about 32 degrees of tilt. The run ends at
            // the first step that breaks this or has no wheel on the ground.
            return car.transform().up().y > 0.85f && car.dynamics().anyWheelGrounded();
        });
        EXPECT_TRUE(upright) << steer;
        // 6 s of full lock: near half a turn, in the way it was steered.
        EXPECT_GT(turned * steer, 150.0f) << steer;
        EXPECT_NEAR(car.transform().position().y, VehicleFactory::RideHeight({}), 0.15f);
    }
}

TEST_F(HandlingTest, FullBrakingFrom40StopsWithin80Metres) {
    auto car = SpawnCar(0, -900, 40.0f);
    car.controller->throttle = 1.0f;
    Steps(2000);
    // The distance limits below are meant for 40 m/s, so a car that has not got there ends the
    // test.
    ASSERT_NEAR(car.drivetrain().velo, 40.0f, 0.5f);
    const glm::vec3 start = car.transform().position();
    car.controller->throttle = 0.0f;
    car.controller->brakePedal = 1.0f;
    // (Held on at a standstill, the brake would select reverse.)
    const bool stillMoving = StepsWhile(1000, [&] { return car.drivetrain().velo > 0.3f; });
    // False means the speed fell to 0.3 m/s within the 10 s allowed.
    EXPECT_FALSE(stillMoving);
    const float distance = glm::length(car.transform().position() - start);
    // From 40 m/s, stopping in 80 m takes a mean of 10 m/s² (40² / 160), and in 40 m it takes 20
    // m/s².
    EXPECT_LT(distance, 80.0f);
    EXPECT_GT(distance, 40.0f);  // brakes, not a wall
    EXPECT_NEAR(car.transform().position().x, 0.0f, 1.0f);
    EXPECT_GT(car.transform().up().y, 0.99f);
}

TEST_F(HandlingTest, DroppedOneMetreSettlesWithinASecond) {
    // The last argument lifts the car 1 m above its resting height.
    auto car = SpawnCar(0, 0, 50.0f, 1.0f);
    Steps(100);  // 1 s
    const float settledY = car.transform().position().y;
    EXPECT_LT(glm::length(car.parts.body->velocity()), 0.1f);
    EXPECT_GT(car.transform().up().y, 0.999f);
    float drift = 0.0f;
    StepsWhile(100, [&] {
        // Keeps the largest departure from the settled height over another second, so a slow
        // bounce is caught even if it ends where it began.
        drift = std::max(drift, std::abs(car.transform().position().y - settledY));
        return true;
    });
    EXPECT_LT(drift, 0.01f);
    EXPECT_NEAR(settledY, VehicleFactory::RideHeight({}), 0.1f);
    for (const Wheel* w : car.dynamics().wheels()) {
        EXPECT_TRUE(w->grounded);
        EXPECT_FALSE(w->sliding);
        EXPECT_GT(w->load, 0.0f);
    }
}

TEST_F(HandlingTest, HandbrakeTurnSlidesTheRearButStraightDrivingDoesNot) {
    auto car = SpawnCar(0, -900, 30.0f);
    car.controller->throttle = 1.0f;
    Steps(1000);
    for (const Wheel* w : car.dynamics().wheels()) {
        // Checked after 10 s of straight full throttle, which makes the slide found later the work
        // of the handbrake and steering.
        EXPECT_FALSE(w->sliding);
    }
    car.controller->throttle = 0.0f;
    car.controller->handbrakeLever = 1.0f;
    car.controller->steer = 1.0f;
    bool rearSlid = false;
    StepsWhile(150, [&] {
        for (const Wheel* w : car.dynamics().wheels()) {
            // Latched, since a slide at one moment within the 1.5 s is enough. Wheels the
            // handbrake does not act on are left out.
            rearSlid = rearSlid || (w->handbraked && w->sliding);
        }
        return true;
    });
    EXPECT_TRUE(rearSlid);
    EXPECT_GT(car.transform().up().y, 0.85f);
}

TEST_F(HandlingTest, BrakingAtAStandstillReversesAndThrottleGoesBackToFirst) {
    auto car = SpawnCar();
    Steps(50);
    car.controller->brakePedal = 1.0f;
    Steps(300);
    EXPECT_EQ(car.drivetrain().gear(), Drivetrain::kReverse);
    // Forward speed is signed, so a negative value means the car is really rolling backwards and
    // not just in reverse gear.
    EXPECT_LT(car.dynamics().forwardSpeed(), -2.0f);
    car.controller->brakePedal = 0.0f;
    car.controller->throttle = 1.0f;
    RunUntil([&] { return car.drivetrain().gear() == Drivetrain::kFirst; }, 400);
    Steps(300);
    EXPECT_GT(car.dynamics().forwardSpeed(), 2.0f);
}

// Held in reverse for 6 s, the car backs up to 40 on the speedometer and no faster; a car
// going backwards faster than that (pushed, or down a slope) is slowed back to it.
TEST_F(HandlingTest, ReverseIsCappedAt40OnTheSpeedometer) {
    auto car = SpawnCar();
    Steps(50);
    car.controller->brakePedal = 1.0f;
    float fastest = 0.0f;
    StepsWhile(600, [&] {
        // Negated so that backing up counts as positive; the maximum then catches a brief
        // overshoot of the cap.
        fastest = std::max(fastest, -car.dynamics().forwardSpeed());
        return true;
    });
    ASSERT_EQ(car.drivetrain().gear(), Drivetrain::kReverse);
    // 40 on the display is 40 / 7.2 = 5.56 m/s.
    const float cap = 40.0f / 7.2f;
    EXPECT_LE(fastest, cap + 0.05f);
    EXPECT_GT(-car.dynamics().forwardSpeed(), cap - 0.5f);
    EXPECT_GE(car.drivetrain().DisplaySpeed(), 37);
    EXPECT_LE(car.drivetrain().DisplaySpeed(), 40);

    // Sets 30 m/s backwards directly, over five times the cap, which engine drive in reverse could
    // not reach.
    car.parts.body->SetVelocity(car.transform().forward() * -30.0f);
    Steps(300);
    EXPECT_NEAR(-car.dynamics().forwardSpeed(), cap, 0.5f);
}

TEST_F(HandlingTest, GhostCarOnLayer28DrivesThroughACarOnLayer30) {
    Physics::IgnoreLayerCollision(28, 30);
    // Starts 30 m behind the parked car on the same line, so driving straight on leads right
    // through it.
    auto ghost = SpawnCar(0, -30, 20.0f);
    auto parked = SpawnCar(0, 0, 20.0f);
    // The layer goes on the chassis object, not on the car's root.
    ghost.parts.chassis->SetLayer(28);
    parked.parts.chassis->SetLayer(30);
    ghost.controller->throttle = 1.0f;
    Steps(50);
    float lowest = 1e9f;
    StepsWhile(600, [&] {
        lowest = std::min(lowest, ghost.transform().position().y);
        return true;
    });
    EXPECT_GT(ghost.transform().position().z, 20.0f);
    EXPECT_GT(lowest, 0.4f);  // on its wheels all along, not sunk into the road
    EXPECT_NEAR(parked.transform().position().z, 0.0f, 0.05f);

    // Back on the car layer it runs into the parked car instead.
    ghost.dynamics().Reset({0, VehicleFactory::RideHeight({}), -30}, glm::vec3(0, 0, 0));
    ghost.parts.chassis->SetLayer(30);
    // The throttle is still held from the first half, so after the reset the car sets off at the
    // parked one again.
    Steps(600);
    EXPECT_LT(ghost.transform().position().z, parked.transform().position().z);
    EXPECT_GT(parked.transform().position().z, 1.0f);  // shoved
}

namespace {

// Entry i of the three lists belongs to the same car, in the order the cars were built.
struct CarRun {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    std::vector<float> speeds;
};

// Four cars weaving on the test track for 8 s, in an engine of their own.
CarRun DriveFourCars() {
    // A new engine per call, so the second run starts from the same state as the first.
    Engine e;
    // This test has no fixture to set the clock, so the step and the time scale are given here.
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTimeScale(1.5f);
    TestTrackTest::BuildRoad();
    std::vector<VehicleFactory::Car> cars;
    for (int i = 0; i < 4; ++i) {
        VehicleSpec spec;
        // Limits run from 30 to 33 and steering from -0.6 to 0.3, so the four cars take different
        // paths.
        spec.veloLimit = 30.0f + static_cast<float>(i);
        cars.push_back(VehicleFactory::Build(
            spec, {static_cast<float>(i) * 4.0f, VehicleFactory::RideHeight(spec), 0}));
        auto* controller = cars.back().root->AddComponent<ScriptedCarController>();
        controller->throttle = 1.0f;
        controller->steer = 0.3f * static_cast<float>(i - 2);
    }
    // 320 frames of 0.025 s are 8 s, or 800 physics steps.
    e.RunFrames(320);
    CarRun run;
    for (const auto& car : cars) {
        // Results are copied out as plain values, because the cars and the engine are gone once
        // the function returns.
        run.positions.push_back(car.root->transform().position());
        run.rotations.push_back(car.root->transform().rotation());
        run.speeds.push_back(car.drivetrain->velo);
    }
    return run;
}

}  // namespace

TEST(VehicleDeterminismTest, FourCarsDriveBitForBitTheSameTwice) {
    const CarRun first = DriveFourCars();
    const CarRun second = DriveFourCars();
    for (size_t i = 0; i < first.positions.size(); ++i) {
        // Compares bytes instead of values, which is stricter: 0.0 and -0.0 are equal as numbers
        // but differ here.
        EXPECT_EQ(std::memcmp(&first.positions[i], &second.positions[i], sizeof(glm::vec3)), 0)
            << i;
        EXPECT_EQ(std::memcmp(&first.rotations[i], &second.rotations[i], sizeof(glm::quat)), 0)
            << i;
        EXPECT_EQ(first.speeds[i], second.speeds[i]) << i;
        // Two runs in which the cars stood still would also match, so the speed shows that there
        // was something to compare.
        EXPECT_GT(first.speeds[i], 20.0f) << i;  // they did drive
    }
}
