#include <string>

#include "VehicleTest.h"
#include "engine/physics/Physics.h"
#include "engine/render/RendererComponent.h"
#include "vehicle/AfterRestartCheck.h"
#include "vehicle/ShadowController.h"

namespace {

using vehicle::AfterRestartCheck;

constexpr int kGhostLayer = 28;
constexpr int kCarLayer = 30;
constexpr float kFrame = 0.025f;  // game seconds per frame on the race clock

class RestartPulseTest : public VehicleTest {
protected:
    RestartPulseTest() {
        // As in a race: a restarting car meets the world but no car.
        engine::Physics::IgnoreLayerCollision(kGhostLayer, kCarLayer);
        engine::Physics::IgnoreLayerCollision(kGhostLayer, kGhostLayer);
        car = Spawn(0, setup::CarModel::Vice, 0, true);
        RunFrames(2);
        body =
            car->transform().Find("Body")->gameObject().GetComponent<engine::RendererComponent>();
    }

    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    engine::GameObject& Collision() const {
        return car->transform().Find("Collision")->gameObject();
    }
    engine::GameObject* Shadow() const {
        return car->GetComponent<vehicle::ShadowController>()->shadow.get();
    }
    AfterRestartCheck* Pulse() const { return car->GetComponent<AfterRestartCheck>(); }
    int TriggerCount() const {
        int triggers = 0;
        for (auto* box : car->gameObject().GetComponents<engine::BoxCollider>()) {
            triggers += box->isTrigger() && !box->isBeingDestroyed() ? 1 : 0;
        }
        return triggers;
    }

    vehicle::Car* car = nullptr;
    engine::RendererComponent* body = nullptr;
};

TEST_F(RestartPulseTest, ALoneCarBlinksAsAGhostForFourSecondsThenTurnsSolid) {
    ASSERT_NE(body, nullptr);
    ASSERT_NE(Shadow(), nullptr);
    AfterRestartCheck* pulse = AfterRestartCheck::Restart(car->gameObject());
    EXPECT_EQ(pulse->carToChange.get(), &Collision());
    EXPECT_TRUE(pulse->isRestarting);
    EXPECT_EQ(Collision().layer(), kGhostLayer);
    EXPECT_EQ(TriggerCount(), 1);
    EXPECT_FALSE(body->enabled());

    // Every frame: hidden in the first half of each second, shown in the second, with the
    // shadow in step even though the car stands on the ground.
    int blinks = 0;
    bool wasShown = false;
    for (int frame = 1; frame <= 158; ++frame) {
        RunFrames(1);
        const float t = frame * kFrame;
        const bool shown = body->enabled();
        if (frame % 20 > 1 && frame % 20 < 19) {
            EXPECT_EQ(shown, static_cast<int>(t / 0.5f) % 2 == 1) << "at " << t << " s";
        }
        EXPECT_EQ(Shadow()->activeSelf(), shown) << "at " << t << " s";
        EXPECT_EQ(Collision().layer(), kGhostLayer) << "at " << t << " s";
        blinks += shown && !wasShown ? 1 : 0;
        wasShown = shown;
    }
    EXPECT_EQ(blinks, 4);
    ASSERT_EQ(Pulse(), pulse);

    RunSeconds(0.15f);
    EXPECT_EQ(Pulse(), nullptr);
    EXPECT_EQ(Collision().layer(), kCarLayer);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(Shadow()->activeSelf());
    EXPECT_EQ(TriggerCount(), 0);
    // And it stays that way.
    RunSeconds(1.5f);
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(Collision().layer(), kCarLayer);
}

TEST_F(RestartPulseTest, StaysAGhostWhileAnotherCarIsInsideItsBox) {
    // Parked alongside, its body overlapping the 3 m wide box but not the car.
    vehicle::Car* other = Spawn(1, setup::CarModel::Vice, 0, false, {2.3f, 0.0f, 1.0f});
    RunFrames(2);
    AfterRestartCheck* pulse = AfterRestartCheck::Restart(car->gameObject());
    RunSeconds(0.5f);
    EXPECT_TRUE(pulse->isCol);
    EXPECT_GT(pulse->trigCnt, 0);

    // Past the 4 s and two rechecks: still a ghost, still blinking.
    RunSeconds(5.2f);
    ASSERT_EQ(Pulse(), pulse);
    EXPECT_EQ(Collision().layer(), kGhostLayer);
    bool sawHidden = false;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        sawHidden = sawHidden || !body->enabled();
    }
    EXPECT_TRUE(sawHidden);

    // The other car leaves at 6.7 s: solid at the recheck at 7 s, not before.
    other->transform().SetPosition({60.0f, other->transform().position().y, 0.0f});
    RunSeconds(0.2f);
    EXPECT_FALSE(pulse->isCol);
    EXPECT_EQ(pulse->trigCnt, 0);
    EXPECT_EQ(Collision().layer(), kGhostLayer);
    RunSeconds(0.2f);
    EXPECT_EQ(Pulse(), nullptr);
    EXPECT_EQ(Collision().layer(), kCarLayer);
    EXPECT_TRUE(body->enabled());
}

TEST_F(RestartPulseTest, ItsOwnBodyAndNonCarCollidersDoNotHoldItBack) {
    AfterRestartCheck* pulse = AfterRestartCheck::Restart(car->gameObject());
    // A post on the default layer inside the box.
    auto* post = engine::GameObject::Create("Post");
    post->transform().SetPosition(car->transform().position() + glm::vec3(1.2f, 0.0f, 2.0f));
    post->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 2.0f, 0.2f});
    // The car's own collision body on the car layer (as if another reset moved it back).
    Collision().SetLayer(kCarLayer);
    RunSeconds(1.0f);
    EXPECT_FALSE(pulse->isCol);
    EXPECT_EQ(pulse->trigCnt, 0);
    Collision().SetLayer(kGhostLayer);
    RunSeconds(3.1f);
    EXPECT_EQ(Pulse(), nullptr);
    EXPECT_EQ(Collision().layer(), kCarLayer);
}

TEST_F(RestartPulseTest, ASecondResetStartsAFreshFourSecondPulse) {
    AfterRestartCheck* first = AfterRestartCheck::Restart(car->gameObject());
    RunSeconds(2.0f);
    AfterRestartCheck* second = AfterRestartCheck::Restart(car->gameObject());
    EXPECT_NE(second, first);
    EXPECT_EQ(car->gameObject().GetComponents<AfterRestartCheck>().size(), 1u);
    EXPECT_EQ(second->carToChange.get(), &Collision());
    RunFrames(1);
    EXPECT_EQ(TriggerCount(), 1);
    // The first pulse's end (4 s after it) passes without effect.
    RunSeconds(3.0f);
    EXPECT_EQ(Pulse(), second);
    EXPECT_EQ(Collision().layer(), kGhostLayer);
    EXPECT_TRUE(second->isRestarting);
    RunSeconds(1.1f);
    EXPECT_EQ(Pulse(), nullptr);
    EXPECT_EQ(Collision().layer(), kCarLayer);
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(TriggerCount(), 0);
}

TEST_F(RestartPulseTest, PulseStopEndsItAtOnce) {
    AfterRestartCheck* pulse = AfterRestartCheck::Restart(car->gameObject());
    RunSeconds(0.2f);
    EXPECT_FALSE(body->enabled());
    pulse->PulseStop();
    EXPECT_FALSE(pulse->isRestarting);
    EXPECT_TRUE(pulse->stop);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(Shadow()->activeSelf());
    EXPECT_EQ(Collision().layer(), kCarLayer);
    // Nothing pending blinks it again.
    RunSeconds(5.0f);
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(TriggerCount(), 0);
}

}  // namespace
