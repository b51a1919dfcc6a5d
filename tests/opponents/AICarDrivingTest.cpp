// The AI driver on the generated Test Track with real cars: sensing other cars, creeping,
// swerving, the stuck reset, the lateral-offset return routines, and a lap on its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "AIDriverFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "foundation/ComponentScheduler.h"
#include "race/GameController.h"
#include "race/TrackController.h"

namespace opponents {
namespace {

using testing::TestTrackFixture;
using testing::TestTrackScene;

// One frame of the race clock: 1/60 s of real time at time scale 1.5.
constexpr float kFrameGameSeconds = 1.5f / 60.0f;

int FramesFor(float gameSeconds) {
    return static_cast<int>(std::ceil(gameSeconds / kFrameGameSeconds));
}

// Steering straight at the driver's target point, as it does with nothing in the way.
float TowardsTarget(const AICar& ai) {
    const float length = glm::length(ai.steerVector);
    return length > 0.0f ? std::clamp(ai.steerVector.x / length, -1.0f, 1.0f) : 0.0f;
}

using AICarDrivingTest = TestTrackFixture;

TEST_F(AICarDrivingTest, DuringTheStartPhaseItNeverSwervesButCreepsBehindACar) {
    auto driver = scene.SpawnOnGrid(0);
    const glm::vec3 start = driver.transform().position();
    scene.SpawnCar(scene.Ground(start.x, start.z + 14.0f), 0.0f, 2, setup::CarModel::Vice, false);

    bool crept = false;
    for (int frame = 0; frame < FramesFor(8.0f); ++frame) {
        RunFrames(1);
        ASSERT_FALSE(driver.ai->eyesOpened);
        if (!driver.ai->isSideCollision) {
            ASSERT_EQ(driver.ai->newSteerNormalize, TowardsTarget(*driver.ai)) << frame;
        }
        if (driver.ai->brakeOnTurn) {
            crept = true;
            EXPECT_EQ(driver.ai->newThrottleVal, 0.3f);
            EXPECT_EQ(driver.ai->newBrakeVal, 0.7f);
        }
    }
    EXPECT_TRUE(crept);
}

struct ObstacleCase {
    const char* name;
    int sectionSpeed;  // the whole lap is one section: 360 (252 with skill) or a turn's 200 (140)
    bool swerves;
};

class ObstacleTest : public TestTrackFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, ASlowerCarAheadIsAvoidedOnAStraightAndFollowedInATurn) {
    const auto& c = GetParam();
    auto driver = scene.SpawnOnGrid(0);
    RunFrames(1);                      // started
    driver.ai->timeFromStart = 15.0f;  // and past the start phase
    const std::vector<int> table = {0, 99, c.sectionSpeed};
    driver.ai->speedLimitsArray = table;
    const float parkedZ = 60.0f;
    // Past it once clear by a car length and more; the section beyond is not this test's.
    const float passedZ = parkedZ + 8.0f;
    auto parked =
        scene.SpawnCar(scene.Ground(0.0f, parkedZ), 0.0f, 2, setup::CarModel::Vice, false);

    int evasiveFrames = 0;
    int offsetFrames = 0;
    bool crept = false;
    float closest = 1e9f;
    for (int frame = 0; frame < FramesFor(12.0f); ++frame) {
        RunFrames(1);
        const AICar& ai = *driver.ai;
        const glm::vec3 gap = parked.transform().position() - driver.transform().position();
        closest = std::min(closest, glm::length(glm::vec2(gap.x, gap.z)));
        if (ai.newSteerNormalize != TowardsTarget(ai) && !ai.isSideCollision) {
            ++evasiveFrames;
        }
        if (ai.setNew && ai.workingOnXval &&
            std::abs(ai.newWayPoint->transform().localPosition().x - 2.995f) < 1e-4f) {
            ++offsetFrames;
        }
        crept = crept || ai.brakeOnTurn;
        if (driver.transform().position().z > passedZ) {
            break;
        }
    }
    if (c.swerves) {
        EXPECT_GT(evasiveFrames, 0);
        EXPECT_GT(offsetFrames, 10);
        EXPECT_GT(driver.transform().position().z, passedZ);
        EXPECT_FALSE(crept);
        EXPECT_GT(closest, 2.0f);  // never ran into it
    } else {
        EXPECT_EQ(evasiveFrames, 0);
        EXPECT_EQ(offsetFrames, 0);
        EXPECT_TRUE(crept);
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, ObstacleTest,
                         ::testing::Values(ObstacleCase{"OnAStraight", 360, true},
                                           ObstacleCase{"InATurn", 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AICarDrivingTest, ACarStandingForTwoSecondsAfterTheStartIsPutBackAtItsBuoy) {
    for (const bool raceStarted : {false, true}) {
        SCOPED_TRACE(raceStarted ? "race started" : "before the start");
        scene.race.control->raceStarted = raceStarted;
        const double begin = engine::Time::time();
        auto driver = scene.SpawnOnGrid(raceStarted ? 1 : 0);
        driver.controller->SetEnabled(false);  // held by its brakes: it cannot move

        double resetAt = -1.0;
        const glm::vec3 before = driver.transform().position();
        for (int frame = 0; frame < FramesFor(8.0f); ++frame) {
            const float stuck = driver.ai->stuckTime;
            RunFrames(1);
            if (driver.ai->stuckTime < stuck) {
                resetAt = engine::Time::time() - begin;
                break;
            }
        }
        if (!raceStarted) {
            EXPECT_LT(resetAt, 0.0);
            EXPECT_EQ(driver.ai->stuckTime, 0.0f);
            engine::DestroyImmediate(driver.parts.root);
            continue;
        }
        // 4 s before the check starts, then more than 2 s of standing.
        EXPECT_GT(resetAt, 6.0);
        EXPECT_LT(resetAt, 6.0 + 2 * kFrameGameSeconds);
        const engine::Transform* buoy = scene.race.track->GetNearestBuoy(before);
        ASSERT_NE(buoy, nullptr);
        EXPECT_TRUE(
            Near(driver.transform().position(), buoy->position() + glm::vec3(0, 1, 0), 0.05f));
        EXPECT_FALSE(driver.ai->brakeOnTurn);
    }
}

TEST_F(AICarDrivingTest, ReturnRoutinesPileUpOnePerFrameUntilTheyEndTheEpisodeTogether) {
    scene.race.control->raceStarted = false;  // standing still is the point here
    auto driver = scene.SpawnOnGrid(0);
    driver.controller->SetEnabled(false);
    AICar& ai = *driver.ai;
    RunFrames(1);  // started
    ai.timeFromStart = 15.0f;
    RunFrames(1);
    ASSERT_TRUE(ai.eyesOpened);
    ASSERT_FALSE(ai.setNew);

    ai.setNew = true;  // an avoidance episode begins
    int frames = 0;
    int mostRunning = 0;
    while (ai.setNew && frames < 700) {
        RunFrames(1);
        ++frames;
        const int running = ComponentScheduler::RunningRoutines(ai, "SetBackValX");
        if (ai.setNew) {
            // One more every frame from the second on, all running side by side; the newest
            // has taken its first step before the target is placed.
            ASSERT_EQ(running, frames - 1) << frames;
            ASSERT_NEAR(ai.newWayPoint->transform().localPosition().x, frames == 1 ? 3.0f : 2.995f,
                        1e-5f);
        }
        mostRunning = std::max(mostRunning, running);
    }
    EXPECT_FALSE(ai.setNew);
    EXPECT_FALSE(ai.workingOnXval);
    EXPECT_EQ(ai.xVal, 0.0f);
    EXPECT_NEAR(mostRunning, 600, 3);
    RunFrames(1);
    EXPECT_EQ(ComponentScheduler::RunningRoutines(ai, "SetBackValX"), 0);
}

// ---- a lap alone ----

struct LapRecord {
    bool finished = false;
    int frames = 0;
    int resets = 0;
    bool leftTheRoad = false;
    std::vector<glm::vec3> trace;  // the car's position every 30 frames
    glm::vec3 finalPosition{0.0f};
    glm::quat finalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One car from grid slot 0 around the Test Track, until its route comes round to where it
// started (the start line) or the time runs out.
LapRecord DriveLap(TestTrackScene& scene) {
    LapRecord record;
    auto driver = scene.SpawnOnGrid(0);
    AICar& ai = *driver.ai;
    bool wrapped = false;
    int firstIndex = -1;
    for (int frame = 0; frame < FramesFor(90.0f); ++frame) {
        const float stuck = ai.stuckTime;
        engine::Engine::Get().RunFrames(1);
        if (firstIndex < 0) {
            firstIndex = ai.currentPathObj;
        }
        if (ai.stuckTime < stuck) {
            ++record.resets;
        }
        const glm::vec3 p = driver.transform().position();
        if (!scene.asset().RoadHeightAt(p.x, p.z)) {
            record.leftTheRoad = true;
        }
        if (frame % 30 == 0) {
            record.trace.push_back(p);
        }
        wrapped = wrapped || (ai.currentPathObj < 10 && frame > FramesFor(10.0f));
        if (wrapped && ai.currentPathObj > firstIndex) {
            record.finished = true;
            record.frames = frame + 1;
            break;
        }
    }
    record.finalPosition = driver.transform().position();
    record.finalRotation = driver.transform().rotation();
    return record;
}

LapRecord LapInFreshEngine(uint64_t seed) {
    EngineTest::ResetProcessState();
    engine::Engine engine;
    engine::Random::InitState(seed);
    TestTrackScene scene;
    return DriveLap(scene);
}

bool SameBits(const LapRecord& a, const LapRecord& b) {
    return a.frames == b.frames && a.trace.size() == b.trace.size() &&
           std::memcmp(a.trace.data(), b.trace.data(), a.trace.size() * sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a.finalPosition, &b.finalPosition, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a.finalRotation, &b.finalRotation, sizeof(glm::quat)) == 0;
}

TEST(AICarLapTest, LapsTheTestTrackAloneWithoutHelpAndTheSameSeedRepeatsTheLap) {
    const LapRecord first = LapInFreshEngine(7);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.resets, 0);
    EXPECT_FALSE(first.leftTheRoad);
    EXPECT_LT(first.frames * kFrameGameSeconds, 75.0f);  // about 730 m at corner speeds or more
    const LapRecord second = LapInFreshEngine(7);
    EXPECT_TRUE(SameBits(first, second));
}

}  // namespace
}  // namespace opponents
