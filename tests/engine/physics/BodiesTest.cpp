/*
 * Builds small physics scenes with the helpers of PhysicsTest.h, advances them by a fixed number
 * of 0.01 s steps and checks the outcome through transforms, rigidbody velocities and raycasts.
 * Scripts may write to a transform between steps, and several tests check that the body follows
 * that write instead of undoing it. The determinism test runs a whole scene twice in separate
 * engines and compares the bits, while the last test checks which collider of a compound body
 * takes the contacts and rays.
 */
#include <cstring>

#include "PhysicsTest.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, FallingBoxLandsRestsAndSleepsThenWakesOnForce) {
    Ground();
    auto* box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    auto* rb = box->GetComponent<Rigidbody>();

    Steps(50);  // 0.5 s of free fall: 1.2 m down
    // 3 - 0.5 * 9.81 * 0.5² is about 1.77; the tolerance leaves room for integrating in steps.
    EXPECT_NEAR(box->transform().position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(rb->velocity().y, -4.0f);

    Steps(400);
    // Half the box's height above the ground, whose top is at y 0.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(rb->IsSleeping());

    rb->AddForce({0, 0, 300});
    // The force must wake the body at once, before any step runs.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    EXPECT_GT(rb->velocity().z, 1.0f);
}

TEST_F(BodiesTest, ForceModesScaleByMassAndStep) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one 0.01 s step of a push of 10
    };
    // Only Force and Impulse divide by the mass, and only Force and Acceleration multiply by the
    // step. With mass 2 the push of 10 gives 0.05, 0.1, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 10.0f / 2.0f * 0.01f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.01f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        auto* go = DynamicBox("Pushed", {0, 10, 0}, {1, 1, 1}, c.mass);
        auto* rb = go->GetComponent<Rigidbody>();
        Steps(1);
        rb->AddForce({10.0f, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // Every case spawns its box at the same spot, so the old one is destroyed and a step run
        // before the next appears.
        Destroy(go);
        Steps(1);
    }
}

TEST_F(BodiesTest, MovingStaticAndKinematicTransformsMovesTheirBodies) {
    auto* wall = StaticBox("Wall", {0, 0, 10}, {10, 10, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The wall is 1 thick and centred at z 10, so its near face is at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // No step runs between this move and the next ray: the query itself has to see the new
    // transform.
    wall->transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

    // A kinematic paddle moved by its transform pushes a resting box.
    Ground();
    auto* paddle = DynamicBox("Paddle", {-3, 0.5f, 0}, {0.5f, 1, 2});
    paddle->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(20);
    // 0.05 per 0.01 s step is 5 m/s. The paddle's face, 0.25 ahead of its centre, meets the box's
    // side at x -0.5 when i is 45, and the paddle ends at x 1.95, so a box that was pushed must be
    // past 1.
    for (int i = 0; i < 100; ++i) {
        paddle->transform().SetPosition({-3 + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(paddle->transform().position().x, -3 + 99 * 0.05f, 1e-4f);
    EXPECT_GT(box->transform().position().x, 1.0f);
}

TEST_F(BodiesTest, TeleportingADynamicBodyKeepsItThere) {
    Ground();
    auto* box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    // Written straight to the transform of a simulated body; the next step must start from this
    // pose and not write the old one back.
    box->transform().SetPositionAndRotation({5, 0.5f, 7}, math::Euler(0, 90, 0));
    Steps(1);
    EXPECT_TRUE(Near(box->transform().position(), {5, 0.5f, 7}, 0.02f));
    EXPECT_TRUE(SameRotation(box->transform().rotation(), math::Euler(0, 90, 0), 1e-3f));
}

TEST_F(BodiesTest, ChildCollidersMoveWithTheirBodyAroundTheCentreOfMass) {
    Physics::SetGravity({0, 0, 0});
    auto* root = GameObject::Create("Body");
    auto* rb = root->AddComponent<Rigidbody>();
    // Drag would slow the spin, and 100 steps would then fall short of the quarter turn.
    rb->SetAngularDrag(0.0f);
    auto* child = GameObject::Create("Part", &root->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    child->AddComponent<CapsuleCollider>()->SetDirection(CapsuleCollider::Axis::Z);
    Steps(1);
    // The collider sits on the child but registers with the rigidbody on its parent.
    ASSERT_EQ(rb->colliders().size(), 1u);
    EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), rb);

    rb->SetAngularVelocity({0, math::kPi / 2, 0});  // a quarter turn per second
    Steps(100);
    // The body turns about its own origin although its only collider is 2 away: the root stays put
    // while the child's offset swings from +z to +x.
    EXPECT_TRUE(Near(root->transform().position(), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(child->transform().position(), {2, 0, 0}, 0.02f));
    RaycastHit hit;
    // Straight down onto the part's new place. The capsule's radius puts its top at y 0.5, and the
    // hit names the parent's rigidbody.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

namespace {

// Final state of the pile; the same index in the three vectors means the same object. It holds
// plain values, so it outlives the engine that produced them.
struct Snapshot {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> velocities;
};

// A tumbling pile of boxes and spheres thrown onto the ground, in a fresh engine.
Snapshot RunPile() {
    Engine e;
    physics_test::UseRaceClock();
    Ground();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        // Start values depend on i alone, with nothing random, so both runs begin alike. For i = 5
        // the position is (1.4, 5.0, 0.3).
        const glm::vec3 p(static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.8f,
                          static_cast<float>(i % 4) * 0.3f);
        auto* go = i % 2 == 0 ? DynamicBox("B" + std::to_string(i), p, {1, 0.5f, 1.5f})
                              : DynamicSphere("S" + std::to_string(i), p, 0.4f);
        go->GetComponent<Rigidbody>()->SetAngularVelocity(
            {0.3f * static_cast<float>(i), 0.1f, -0.2f});
        objects.push_back(go);
    }
    physics_test::Steps(e, 300);
    Snapshot shot;
    for (auto* go : objects) {
        shot.positions.push_back(go->transform().position());
        shot.rotations.push_back(go->transform().rotation());
        shot.velocities.push_back(go->GetComponent<Rigidbody>()->velocity());
    }
    return shot;
}

}  // namespace

// A plain TEST, as RunPile makes its own engine for each run.
TEST(PhysicsDeterminismTest, SameInputsGiveBitIdenticalResults) {
    const Snapshot first = RunPile();
    const Snapshot second = RunPile();
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i) {
        // Compares bytes because == would let 0.0 and -0.0 pass as equal.
        EXPECT_EQ(std::memcmp(&first.positions[i], &second.positions[i], sizeof(glm::vec3)), 0)
            << i;
        EXPECT_EQ(std::memcmp(&first.rotations[i], &second.rotations[i], sizeof(glm::quat)), 0)
            << i;
        EXPECT_EQ(std::memcmp(&first.velocities[i], &second.velocities[i], sizeof(glm::vec3)), 0)
            << i;
    }
    // The pile has settled somewhere sensible, not flown off.
    for (const glm::vec3& p : first.positions) {
        EXPECT_LT(glm::length(p), 10.0f);
        EXPECT_GT(p.y, 0.0f);
    }
}

namespace {

// The eight corners of a cube around the origin. Bits 0, 1 and 2 of i pick the sign of x, y and z,
// so i = 5 gives (half, -half, half).
std::shared_ptr<CollisionMesh> CubePoints(float half) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int i = 0; i < 8; ++i) {
        mesh->vertices.push_back(
            {i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    }
    // A fan of six triangles that uses every vertex but does not trace the cube's faces, so the
    // mesh stands for a cube only when its collider is convex, as the caller sets it.
    for (uint32_t i = 1; i + 1 < 8; ++i) {
        mesh->indices.insert(mesh->indices.end(), {0, i, i + 1});
    }
    return mesh;
}

}  // namespace

// A part wholly inside another part of its body leaves the contacts and the rays to it; one
// that reaches out, or sits on another layer, still counts for itself.
TEST_F(BodiesTest, APartInsideAnotherLeavesItTheContactsAndTheRays) {
    struct Case {
        const char* name;
        bool sphere;          // else a box
        glm::vec3 size;       // of the part; a sphere's diameter is x
        int layer;            // of the part
        float restingHeight;  // of the body's centre on the ground
        const char* sideHit;  // the part a ray from the side meets first
    };
    // The hull reaches 1 from the centre on every side, so alone it rests at height 1. A part 3
    // tall reaches 1.5 down and lifts the body to 1.5; a part 3 wide sticks out 0.5 past the hull
    // and meets the side ray first.
    const Case cases[] = {
        {"inside", false, {1, 1, 1}, 0, 1.0f, "hull"},
        {"reaching below", false, {1, 3, 1}, 0, 1.5f, "hull"},
        {"inside, another layer", false, {1, 1, 1}, 3, 1.0f, "hull"},
        {"wider, another layer", false, {3, 1, 1}, 3, 1.0f, "part"},
        // A sphere has no corners to test, so it always counts for itself.
        {"sphere reaching out", true, {3, 3, 3}, 0, 1.5f, "part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ground = Ground();
        auto* car = GameObject::Create("Car");
        car->transform().SetPosition({0, 3, 0});
        car->AddComponent<Rigidbody>()->SetMass(100.0f);
        auto* hull = car->AddComponent<MeshCollider>();
        hull->SetConvex(true);
        hull->SetSharedMesh(CubePoints(1.0f));
        auto* partObject = GameObject::Create("Part", &car->transform());
        partObject->SetLayer(c.layer);
        Collider* part = nullptr;
        if (c.sphere) {
            auto* sphere = partObject->AddComponent<SphereCollider>();
            sphere->SetRadius(c.size.x * 0.5f);
            part = sphere;
        } else {
            auto* box = partObject->AddComponent<BoxCollider>();
            box->SetSize(c.size);
            part = box;
        }
        Steps(300);
        EXPECT_NEAR(car->transform().position().y, c.restingHeight, 0.06f);

        RaycastHit hit;
        // Starts well outside at the height of the body's centre, so the ray meets whichever part
        // reaches furthest towards -x.
        ASSERT_TRUE(Physics::Raycast({-10, car->transform().position().y, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.collider, std::string(c.sideHit) == "hull" ? hull : part);
        // A ray that looks only for the part's layer still finds the part inside.
        if (c.layer != 0) {
            // The mask has just the part's layer bit, 1 << 3 = 8 for layer 3, so the hull cannot
            // answer.
            ASSERT_TRUE(Physics::Raycast({-10, car->transform().position().y, 0}, {1, 0, 0}, hit,
                                         100.0f, 1u << c.layer));
            EXPECT_EQ(hit.collider, part);
        }
        // Removed at once, since no step runs before the next case builds its ground and car in
        // the same place.
        DestroyImmediate(car);
        DestroyImmediate(ground);
    }
}
