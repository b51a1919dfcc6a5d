/*
 * Checks how the on-screen controls are laid out for tilt steering and that slider steering leaves
 * them as built. A test builds pedals, help labels or the full control set, runs one frame so the
 * layout components act, then compares positions, collider boxes and active flags. Tilt steering
 * is the state the process-wide reset leaves behind, so only the slider test sets the option.
 */
#include "VehicleTest.h"
#include "career/Options.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/Device.h"
#include "vehicle/SetSteeringHelpPos.h"
#include "vehicle/SetSteeringPos.h"

namespace {

class TiltLayoutTest : public VehicleTest {
protected:
    struct Pedals {
        engine::BoxCollider* brake;
        engine::BoxCollider* throttle;
    };
    // One SetSteeringPos on the brake handles both pedals and reaches the throttle through
    // throttleCol. Both start away from their tilt positions, so a layout that did nothing would
    // be noticed.
    Pedals MakePedals() {
        engine::BuildScope scope;
        auto* brake = engine::GameObject::Create("BrakePedal");
        brake->transform().SetLocalPosition({-3.0f, -2.0f, 1.0f});
        auto* throttle = engine::GameObject::Create("ThrottlePedal");
        throttle->transform().SetLocalPosition({3.0f, -2.5f, 1.5f});
        Pedals p{brake->AddComponent<engine::BoxCollider>(),
                 throttle->AddComponent<engine::BoxCollider>()};
        brake->AddComponent<vehicle::SetSteeringPos>()->throttleCol = p.throttle;
        return p;
    }
};

TEST_F(TiltLayoutTest, PedalsMoveAndTheBrakeAreaFitsTheScreenShape) {
    struct Case {
        int width, height;
        glm::vec3 brakeCentre;
    };
    // Only the centre of the brake's box depends on the screen shape. At 4:3 it stays at zero
    // although the size still changes, and a size of 0 x 0 is treated like 16:9.
    const Case cases[] = {
        {1280, 720, {0.85f, 0.69f, 0}},  // 16:9
        {1280, 800, {0.26f, 0.69f, 0}},  // 16:10
        {960, 640, {-0.06f, 0.69f, 0}},  // 3:2
        {1024, 768, {0.0f, 0.0f, 0}},    // 4:3 keeps its own
        {0, 0, {0.85f, 0.69f, 0}},       // no screen size yet
    };
    for (const Case& c : cases) {
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        // Clears what Device holds after the new size is set and before the pedals are built, so
        // no case works with the previous screen.
        Device::Reset();
        const Pedals p = MakePedals();
        RunFrames(1);
        // Only x moves, from -3 to -1.248845; y and z keep the values given in MakePedals().
        EXPECT_TRUE(Near(p.brake->transform().localPosition(), {-1.248845f, -2.0f, 1.0f}));
        EXPECT_TRUE(Near(p.brake->size(), {3.5f, 3.0f, 0.0f}));
        EXPECT_TRUE(Near(p.brake->center(), c.brakeCentre)) << c.width << "x" << c.height;
        EXPECT_TRUE(Near(p.throttle->transform().localPosition(), {1.347552f, -2.5f, 1.5f}));
        EXPECT_TRUE(Near(p.throttle->size(), {5.0f, 3.26f, 0.0f}));
        EXPECT_TRUE(Near(p.throttle->center(), {-1.05f, 0.78f, 0.0f}));
    }
}

TEST_F(TiltLayoutTest, SliderSteeringLeavesTheLayoutAlone) {
    career::Options::SetSteeringWithGyro(false);
    const Pedals p = MakePedals();
    auto* label = engine::GameObject::Create("HelpLabel");
    auto* leftLabel = engine::GameObject::Create("BrakeLeftLabel");
    leftLabel->SetActive(false);
    label->AddComponent<vehicle::SetSteeringHelpPos>()->brakeLeft = leftLabel;
    Controls controls = MakeControls();
    // Recorded before the first frame, since that is when a move would happen.
    const glm::vec3 handbrakeAt = controls.handbrake->transform().localPosition();
    RunFrames(1);
    EXPECT_TRUE(Near(p.brake->transform().localPosition(), {-3.0f, -2.0f, 1.0f}));
    EXPECT_TRUE(Near(p.brake->size(), glm::vec3(1.0f)));
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(leftLabel->activeSelf());
    EXPECT_TRUE(Near(controls.handbrake->transform().localPosition(), handbrakeAt));
}

TEST_F(TiltLayoutTest, TiltSteeringSwapsTheHelpLabelAndMovesTheHandbrake) {
    auto* label = engine::GameObject::Create("HelpLabel");
    auto* leftLabel = engine::GameObject::Create("BrakeLeftLabel");
    leftLabel->SetActive(false);
    label->AddComponent<vehicle::SetSteeringHelpPos>()->brakeLeft = leftLabel;
    Controls controls = MakeControls();
    const glm::vec3 spot = controls.buttons->tiltHandbrakeSpot->localPosition();
    // Without this the final check would pass even if the handbrake never moved, simply because it
    // had been built on the spot.
    ASSERT_FALSE(Near(controls.handbrake->transform().localPosition(), spot));
    RunFrames(1);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(leftLabel->activeSelf());
    EXPECT_TRUE(Near(controls.handbrake->transform().localPosition(), spot));
}

}  // namespace
