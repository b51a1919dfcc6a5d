/*
 * Drives balls and boxes into triggers and the ground and checks which enter, stay and exit
 * callbacks each side hears, and what those callbacks carry. A test builds its objects, adds a
 * ContactLog wherever it wants to listen, runs a set number of 0.01 s steps and then reads the
 * logs. A log holds only what arrives after it was added, so it goes on before the steps. The
 * parameterised test takes one side of a live contact away in five ways and follows the log of the
 * side that remains.
 */
#include <memory>

#include "PhysicsTest.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// A static trigger box around the origin with a log, and a ball with a log that falls
// straight through it.
struct TriggerScene {
    GameObject* gate;
    GameObject* ball;
    ContactLog* gateLog;
    ContactLog* ballLog;
};

// The gate is 1 m high and centred on the origin, so it fills y from -0.5 to 0.5. A ball of radius
// 0.25 overlaps it while its centre lies between -0.75 and 0.75: a start at y = 2 gives a full
// pass from above, a start at the origin begins inside.
TriggerScene MakeTriggerScene(glm::vec3 ballStart) {
    TriggerScene s{};
    s.gate = StaticBox("Gate", {0, 0, 0}, {4, 1, 4});
    s.gate->GetComponent<BoxCollider>()->SetTrigger(true);
    s.gateLog = s.gate->AddComponent<ContactLog>();
    s.ball = DynamicSphere("Ball", ballStart, 0.25f);
    s.ballLog = s.ball->AddComponent<ContactLog>();
    return s;
}

}  // namespace

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, TriggerReportsEnterStayExitToBothObjects) {
    TriggerScene s = MakeTriggerScene({0, 2, 0});
    // 1.5 s of game time. From y = 2 the ball meets the gate after falling 1.25 m, at about 0.5 s,
    // and leaves it after 2.75 m, at about 0.75 s, so the whole pass fits.
    Steps(150);
    const std::vector<std::string> expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(s.gateLog->Phases(), expected);
    EXPECT_EQ(s.ballLog->Phases(), expected);
    EXPECT_EQ(s.gateLog->First("TriggerEnter")->other, "Ball");
    EXPECT_EQ(s.ballLog->First("TriggerEnter")->other, "Gate");
    // Phases folds repeats, so a second Enter straight after the first would not show up there;
    // the count rules it out.
    EXPECT_EQ(s.gateLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(s.ballLog->Count("CollisionEnter"), 0);  // a trigger never pushes
    EXPECT_LT(s.ball->transform().position().y, -1.0f);
}

// Body and collider sit on different objects here: the Rigidbody on Car, the box on its child
// Hull. The one contact has to reach the logs of both, once each.
TEST_F(ContactsTest, TriggerCallbacksReachTheBodyObjectOfAChildCollider) {
    auto* gate = StaticBox("Gate", {0, 0, 0}, {4, 1, 4});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    auto* hull = GameObject::Create("Hull", &car->transform());
    hull->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* carLog = car->AddComponent<ContactLog>();
    auto* hullLog = hull->AddComponent<ContactLog>();
    // The hull meets the gate after about 0.5 s and is still inside it at 0.6 s, when the counts
    // are read.
    Steps(60);
    EXPECT_EQ(carLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(hullLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(carLog->First("TriggerEnter")->other, "Gate");
}

TEST_F(ContactsTest, CollisionCarriesContactsNormalRelativeVelocityAndSurface) {
    auto wall = std::make_shared<PhysicMaterial>("Wall");
    auto* ground = Ground();
    ground->GetComponent<Collider>()->SetSharedMaterial(wall);
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* ball = DynamicSphere("Ball", {0, 1.25f, 0}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(100);

    const auto* enter = ballLog->First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    const Collision& c = enter->collision;
    EXPECT_EQ(enter->other, "Ground");
    ASSERT_NE(c.collider, nullptr);
    EXPECT_EQ(c.collider->sharedMaterial(), wall);
    EXPECT_EQ(c.collider->sharedMaterial()->name, "Wall");
    // The ground is a collider without a Rigidbody, so there is no body to hand over.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_TRUE(Near(c.contacts[0].normal, {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(c.contacts[0].thisCollider, ball->GetComponent<Collider>());
    // Fell 1 m: about 4.4 m/s downwards, so the ground comes up at it.
    EXPECT_NEAR(c.relativeVelocity.y, 4.43f, 0.3f);

    // The same landing as the ground hears it, with normal and velocity reversed. The normal
    // points from the other collider towards the listener, and the velocity is the other side's
    // minus the listener's own: 0 - (-4.43) = 4.43 for the ball, -4.43 - 0 = -4.43 for the ground.
    const auto* groundEnter = groundLog->First("CollisionEnter");
    ASSERT_NE(groundEnter, nullptr);
    EXPECT_EQ(groundEnter->other, "Ball");
    EXPECT_EQ(groundEnter->collision.rigidbody, ball->GetComponent<Rigidbody>());
    ASSERT_FALSE(groundEnter->collision.contacts.empty());
    EXPECT_TRUE(Near(groundEnter->collision.contacts[0].normal, {0, -1, 0}, 1e-3f));
    EXPECT_NEAR(groundEnter->collision.relativeVelocity.y, -4.43f, 0.3f);
    // The ball lands at about 0.45 s, which leaves some 50 of the 100 steps for Stays.
    EXPECT_GT(ballLog->Count("CollisionStay"), 10);
}

TEST_F(ContactsTest, ContactsEndingMidStepGiveExit) {
    Ground();
    // The centre is one radius above the ground, so the ball touches from the start and the first
    // ten steps give Enter and Stay. The 8 m/s set afterwards lifts it about 0.75 m in 0.1 s, well
    // clear.
    auto* ball = DynamicSphere("Ball", {0, 0.25f, 0}, 0.25f);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(10);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(log->Phases(),
              (std::vector<std::string>{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    // By the time of an Exit no touching points are left to report.
    EXPECT_TRUE(log->entries.back().collision.contacts.empty());
}

// Leaving the world while inside a trigger: the side that stays hears an Exit at once, and
// nothing touches freed memory.
enum class Leave { DestroyBall, DeactivateBall, DisableBallCollider, DestroyGate, DeactivateGate };

class LeaveMidContactTest : public PhysicsTest, public testing::WithParamInterface<Leave> {};

TEST_P(LeaveMidContactTest, PartnerGetsExitAndTheWorldStaysClean) {
    // Without gravity the ball stays in the middle of the gate, so nothing but the removal below
    // can end the contact.
    Physics::SetGravity({0, 0, 0});
    TriggerScene s = MakeTriggerScene({0, 0, 0});
    Steps(5);
    ASSERT_EQ(s.gateLog->Count("TriggerEnter"), 1);
    ASSERT_EQ(s.ballLog->Count("TriggerEnter"), 1);
    const bool ballLeaves = GetParam() == Leave::DestroyBall ||
                            GetParam() == Leave::DeactivateBall ||
                            GetParam() == Leave::DisableBallCollider;
    // Chosen before anything is removed: in the Destroy cases the other log goes away with its
    // object, and its pointer must not be used after that.
    ContactLog* stays = ballLeaves ? s.gateLog : s.ballLog;
    switch (GetParam()) {
        case Leave::DestroyBall:
            Destroy(s.ball);
            break;
        case Leave::DeactivateBall:
            s.ball->SetActive(false);
            break;
        case Leave::DisableBallCollider:
            s.ball->GetComponent<Collider>()->SetEnabled(false);
            break;
        case Leave::DestroyGate:
            Destroy(s.gate);
            break;
        case Leave::DeactivateGate:
            s.gate->SetActive(false);
            break;
    }
    RunFrames(1);  // destruction happens at the end of this frame
    Steps(3);
    EXPECT_EQ(stays->Count("TriggerExit"), 1);
    EXPECT_EQ(stays->entries.back().what, "TriggerExit");
    EXPECT_EQ(stays->entries.back().other, ballLeaves ? "Ball" : "Gate");
    // Ten more steps must add nothing: no second Exit, and no Stay from a leftover pair.
    const size_t before = stays->entries.size();
    Steps(10);
    EXPECT_EQ(stays->entries.size(), before);

    // Coming back starts a fresh contact.
    if (GetParam() == Leave::DeactivateBall) {
        s.ball->SetActive(true);
        Steps(2);
        // Two in total: the Enter from the first steps and a new one after the ball came back.
        EXPECT_EQ(s.gateLog->Count("TriggerEnter"), 2);
    }
    if (GetParam() == Leave::DeactivateGate) {
        s.gate->SetActive(true);
        Steps(2);
        EXPECT_EQ(s.ballLog->Count("TriggerEnter"), 2);
    }
}

// Lists each value of Leave; a new one needs an entry here as well as a case in the switch.
INSTANTIATE_TEST_SUITE_P(AllWays, LeaveMidContactTest,
                         testing::Values(Leave::DestroyBall, Leave::DeactivateBall,
                                         Leave::DisableBallCollider, Leave::DestroyGate,
                                         Leave::DeactivateGate));

TEST_F(ContactsTest, DestroyingAResidentBodyDuringItsOwnCallbackIsSafe) {
    // The ball destroys itself when it lands; the ground hears the Exit afterwards.
    class SelfDestruct : public Component {
    public:
        // DestroyImmediate removes the object while its contact is still being reported. Destroy
        // would wait for the end of the frame and so miss the situation under test.
        void OnCollisionEnter(const Collision&) override { DestroyImmediate(&gameObject()); }
    };
    auto* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    DynamicSphere("Ball", {0, 1, 0}, 0.25f)->AddComponent<SelfDestruct>();
    Steps(100);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    // The ball vanishing inside its own Enter must not cost the ground its Enter, whichever side
    // is told first.
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
}
