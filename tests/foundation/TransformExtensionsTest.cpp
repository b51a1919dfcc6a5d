/*
 * Checks the transform helpers that copy a world pose and that replace a single local coordinate
 * or Euler angle. Each test changes one transform through a helper and compares the result with a
 * pose read from, or built on, a second transform. Rotations are compared as rotations and not as
 * angles, since different Euler triples can describe the same one.
 */
#include "foundation/TransformExtensions.h"

#include "engine/core/Core.h"
#include "support/EngineTest.h"

namespace {

class TransformExtensionsTest : public EngineTest {
protected:
    // Initialised after the EngineTest base, so the engine already exists when the object is
    // created.
    engine::Transform& t = engine::GameObject::Create("T")->transform();
};

TEST_F(TransformExtensionsTest, CopyPosRotFromTakesTheWorldPose) {
    engine::Transform& parent = engine::GameObject::Create("Parent")->transform();
    parent.SetPosition({0, 5, 0});
    parent.SetEulerAngles({0, 90, 0});
    engine::Transform& other = engine::GameObject::Create("Other", &parent)->transform();
    // The parent's 90 degree turn carries local +Z onto world +X, so this object ends up at world
    // (2, 5, 0). Copying its local values instead of its world ones would fail.
    other.SetLocalPosition({0, 0, 2});
    other.SetLocalEulerAngles({10, 0, 0});
    // t sits under a parent of its own, so the local values must differ from the world ones.
    engine::Transform& holder = engine::GameObject::Create("Holder")->transform();
    // To stand at world (2, 5, 0) under this holder, t needs the local position (5, 5, -1).
    holder.SetPosition({-3, 0, 1});
    t.SetParent(&holder, false);

    TransformExtensions::CopyPosRotFrom(t, other);
    EXPECT_TRUE(Near(t.position(), other.position()));
    EXPECT_TRUE(SameRotation(t.rotation(), other.rotation()));
    EXPECT_EQ(t.parent(), &holder);
}

TEST_F(TransformExtensionsTest, SettersChangeOneCoordinateAndKeepTheOthers) {
    t.SetLocalPosition({1, 2, 3});
    TransformExtensions::SetLocalPositionX(t, -7);
    EXPECT_TRUE(Near(t.localPosition(), {-7, 2, 3}));

    struct Case {
        glm::vec3 start;
        // Chooses the setter under test: Y when true, Z when false.
        bool setY;
        float value;
        glm::vec3 expected;
    };
    for (const Case& c :
         {Case{{10, 20, 30}, true, 45, {10, 45, 30}}, Case{{10, 20, 30}, false, 300, {10, 20, 300}},
          Case{{0, 0, 0}, true, -90, {0, 270, 0}}, Case{{350, 180, 5}, false, 0, {350, 180, 0}}}) {
        // Sets all three angles, so nothing carries over from the previous case.
        t.SetLocalEulerAngles(c.start);
        const glm::quat expected = [&] {
            // The expected rotation goes through the same Euler conversion as t. Setting Y to -90
            // thus matches an expected 270, the same turn.
            engine::Transform& probe = engine::GameObject::Create("Probe")->transform();
            probe.SetLocalEulerAngles(c.expected);
            return probe.localRotation();
        }();
        if (c.setY) {
            TransformExtensions::SetLocalEulerY(t, c.value);
        } else {
            TransformExtensions::SetLocalEulerZ(t, c.value);
        }
        EXPECT_TRUE(SameRotation(t.localRotation(), expected))
            << c.start.x << "," << c.start.y << "," << c.start.z << " set " << c.value;
    }
}

}  // namespace
