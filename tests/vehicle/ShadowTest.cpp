/*
 * Tests the flat shadow under a car and the projector that hangs above a target. Most shadow tests
 * use a bare object with a ShadowController, whose first frame creates the shadow object, so a
 * frame runs before it is read. Position and heading follow on the next frame, while visibility
 * changes only at periodic ground checks. The timing tests therefore step to just before and just
 * after a check.
 */
#include <string>

#include "VehicleTest.h"
#include "engine/core/MathUtil.h"
#include "vehicle/CarShadowProjector.h"
#include "vehicle/ShadowController.h"

namespace {

using vehicle::ShadowController;

class ShadowTest : public VehicleTest {
protected:
    // A bare object carrying the shadow, so the ground distance is exact.
    ShadowController* MakeShadowed(const std::string& name, glm::vec3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<ShadowController>();
    }
    // Game seconds as whole frames of 0.025 s.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / 0.025f + 0.5f)); }
};

TEST_F(ShadowTest, ScaleAndOffsetComeFromTheKeyInTheCarsName) {
    struct Case {
        const char* name;
        float scale;
        float offset;
    };
    // A suffix such as " (2)" or "_2" does not prevent the match. A name without a known key gets
    // scale 0, which makes the shadow vanish, and still has the 0.53 offset.
    const Case cases[] = {
        {"CarBullet", 5.620168f, 0.53f},
        {"CarR18", 6.902795f, 0.53f},
        {"CarPorsche911GT3", 5.193834f, 0.5f},
        {"CarBMW328iE36 (2)", 4.979017f, 0.53f},
        {"CarNissanSkylineR34", 5.620168f, 0.53f},
        {"CarAudiR10_2", 6.28723f, 0.53f},
        {"Truck", 0.0f, 0.53f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        ShadowController* shadowed = MakeShadowed(c.name, {x += 10.0f, 0.5f, 0});
        RunFrames(1);
        ASSERT_TRUE(shadowed->shadow) << c.name;
        EXPECT_TRUE(Near(shadowed->shadow->transform().localScale(), glm::vec3(c.scale))) << c.name;
        EXPECT_FLOAT_EQ(shadowed->offsetVal, c.offset) << c.name;
    }
}

TEST_F(ShadowTest, FollowsThePositionBelowTheCarAndItsHeadingOnly) {
    ShadowController* shadowed = MakeShadowed("CarVice", {5, 0.5f, 7});
    RunFrames(1);
    shadowed->transform().SetEulerAngles({10.0f, 70.0f, -5.0f});
    shadowed->transform().SetPosition({6, 0.8f, 9});
    RunFrames(1);
    engine::Transform& shadow = shadowed->shadow->transform();
    EXPECT_TRUE(Near(shadow.position(), {6, 0.8f - 0.53f, 9}));
    const glm::vec3 angles = shadow.eulerAngles();
    // Angles are compared by shortest difference because they wrap: 359.995 and 0 are only 0.005
    // apart. The car's pitch of 10 and roll of -5 must not reach the shadow.
    EXPECT_NEAR(engine::math::DeltaAngle(angles.y, 70.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(engine::math::DeltaAngle(angles.x, 0.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(engine::math::DeltaAngle(angles.z, 0.0f), 0.0f, 1e-2f);
}

TEST_F(ShadowTest, HidesInTheAirAndComesBackOnTheGround) {
    ShadowController* shadowed = MakeShadowed("CarVice", {0, 0.8f, 0});
    RunFrames(1);
    engine::GameObject& shadow = *shadowed->shadow;
    EXPECT_TRUE(shadow.activeSelf());
    // The ground 1.2 below: gone at the next check, not before.
    shadowed->transform().SetPosition({0, 1.2f, 0});
    // These 16 frames end before the next check, and the 8 frames after them include it. A height
    // of 1.2 hides the shadow and 0.9 shows it, so the limit lies between.
    RunSeconds(0.4f);
    EXPECT_TRUE(shadow.activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(shadow.activeSelf());
    // Landed: back at the check after that.
    shadowed->transform().SetPosition({0, 0.9f, 0});
    RunSeconds(0.3f);
    EXPECT_FALSE(shadow.activeSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(shadow.activeSelf());
    // Nothing below at all leaves the shadow as it is.
    shadowed->transform().SetPosition({5000, 1.0f, 0});
    // Long enough for at least one more check, which finds no ground and must not count that as
    // being in the air.
    RunSeconds(1.1f);
    EXPECT_TRUE(shadow.activeSelf());
}

TEST_F(ShadowTest, ASpawnedCarOnTheRoadKeepsItsShadowAndLosesItWhenDropped) {
    vehicle::Car* car = Spawn(0, setup::CarModel::Blaze, 0, true);
    auto* shadowed = car->GetComponent<ShadowController>();
    RunSeconds(1.1f);
    ASSERT_TRUE(shadowed->shadow);
    EXPECT_TRUE(shadowed->shadow->activeSelf());
    EXPECT_TRUE(Near(shadowed->shadow->transform().localScale(), glm::vec3(5.515127f)));
    // Lifts the car 30 up; the 22 frames that follow include a ground check while it is still far
    // above the road.
    car->GetComponent<engine::CarDynamics>()->Reset(glm::vec3(0, 30, 0), glm::vec3(0.0f));
    RunSeconds(0.55f);
    EXPECT_FALSE(shadowed->shadow->activeSelf());
}

// The offset is applied along world axes: the target is turned by 40 degrees, yet x is simply 3 +
// 0.5 = 3.5, and y is 1 + 12 = 13. Only the heading is copied.
TEST_F(ShadowTest, ProjectorHangsAboveItsTargetAndTurnsWithIt) {
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({3, 1, 4});
    target->transform().SetEulerAngles({0, 40, 0});
    vehicle::CarShadowProjector* projector =
        vehicle::CarShadowProjector::CreateFor(&target->transform(), 2.0f);
    ASSERT_NE(projector, nullptr);
    // Changed after creation to show that the offset is read again when the frame runs.
    projector->offset.x = 0.5f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(projector->offset.y, 12.0f);
    EXPECT_TRUE(Near(projector->transform().position(), glm::vec3(3.5f, 13, 4)));
    EXPECT_NEAR(engine::math::DeltaAngle(projector->transform().localEulerAngles().y, 40.0f), 0.0f,
                1e-2f);
}

}  // namespace
