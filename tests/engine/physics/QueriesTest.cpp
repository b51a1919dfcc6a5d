/*
 * Checks what rays report and which colliders touch, depending on layers, triggers and enabled
 * state. The first tests share three walls and vary reach, mask and trigger handling; a larger
 * scene is then cast through twice, before and after many far boxes are added, and the answers are
 * compared as text. One test covers triangle numbers and normals of a mesh. The layer tests change
 * the ignore matrix or an object's layer, run steps and judge by where the bodies end up, some
 * also by a ContactLog. In a mask, bit n stands for layer n.
 */
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PhysicsTest.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Three walls across the +Z axis at z = 5, 10, 15 on layers 1, 2, 3; the middle one is a
// trigger.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The walls are 1 m thick, so their near faces lie at z = 4.5, 9.5 and 14.5, the
            // distances expected for rays from the origin.
            walls[i] = StaticBox("Wall" + std::to_string(i + 1), {0, 0, 5.0f * (i + 1)}, {4, 4, 1});
            walls[i]->SetLayer(i + 1);
        }
        walls[1]->GetComponent<Collider>()->SetTrigger(true);
    }
    GameObject* walls[3] = {};
};

}  // namespace

TEST_F(RaycastTest, NearestHitHonoursMaskLengthAndTriggers) {
    struct Case {
        const char* name;
        float maxDistance;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // A reach of 4.4 stops short of the first face at 4.5, and 4.6 just gets there. With layer 1
    // masked out, the trigger wall 2 answers under UseGlobal, because the global setting still
    // lets rays hit triggers here; Ignore sends the same ray on to wall 3.
    const Case cases[] = {
        {"everything", 100, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Wall1", 4.5f},
        {"too short", 4.4f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"just long enough", 4.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Wall1",
         4.5f},
        {"skip layer 1", 100, ~(1u << 1), QueryTriggerInteraction::UseGlobal, "Wall2", 9.5f},
        {"skip layer 1, no triggers", 100, ~(1u << 1), QueryTriggerInteraction::Ignore, "Wall3",
         14.5f},
        {"only layer 3", 100, 1u << 3, QueryTriggerInteraction::Collide, "Wall3", 14.5f},
        {"layer 3 out of reach", 14, 1u << 3, QueryTriggerInteraction::Collide, nullptr, 0},
        {"no layers", 100, 0, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2, yet reach and distance are expected in world units. Measured
        // in multiples of the direction, wall 1 would come back at 2.25 instead of 4.5.
        const bool found =
            Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.name;
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
            EXPECT_TRUE(Near(hit.point, {0, 0, c.distance}, 1e-3f)) << c.name;
            EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-3f)) << c.name;
        }
    }
    // The cast below passes no trigger argument, so the global setting decides: the trigger wall 2
    // drops out, layer 1 is masked, and wall 3 is left.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1u << 1)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall3");
}

TEST_F(RaycastTest, AllHitsComeNearestFirstWithinTheLength) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Wall1");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Wall2");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Wall3");
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);

    // A reach of 12 takes in the faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
    // The mask admits walls 2 and 3, but wall 2 is a trigger and is ignored.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 1u << 2 | 1u << 3,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}, 100).empty());
    // A zero direction gives no line to follow, so the answer is empty.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}, 100).empty());
}

// No step runs between the changes and the casts, so each change has to count for the very next
// ray.
TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreNotHit) {
    walls[0]->GetComponent<Collider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall2");
    // Destroy would leave the wall in place until the end of a frame, and no frame runs here.
    // walls[1] must not be used from here on.
    DestroyImmediate(walls[1]);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall3");
    walls[0]->GetComponent<Collider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall1");
}

// Past a few dozen objects rays walk Bullet's broadphase tree instead of scanning every box.
// Both ways meet the same colliders at the same distances: posts on several layers, a
// trigger, a body of two parts, and that body skipped.
TEST_F(PhysicsTest, RaysMeetTheSameHitsOnceTheWorldOutgrowsTheScan) {
    Physics::SetGravity({0, 0, 0});
    for (int i = 0; i < 12; ++i) {
        // Whole-number division by 4 picks the row (z = 4, 8, 12) and the remainder the column (x
        // = -6, -3, 0, 3). Layers go 0, 1, 2 in turn, so the layer 1 mask used below admits posts
        // 1, 4, 7 and 10.
        StaticBox("Post" + std::to_string(i), {-6.0f + 3.0f * (i % 4), 0, 4.0f + 4.0f * (i / 4)},
                  {1, 2, 1})
            ->SetLayer(i % 3);
    }
    auto* gate = StaticBox("Gate", {0, 0, 2}, {14, 3, 0.2f});
    gate->GetComponent<Collider>()->SetTrigger(true);
    gate->SetLayer(5);
    // The box spans x from 0.6 to 2.4 and so fits between the middle row's posts at x = 0 and 3.
    // The roof is a second collider of the same body, a sphere around (1.5, 0.8, 7.7) in the
    // world.
    auto* car = DynamicBox("Car", {1.5f, 0, 8}, {1.8f, 1, 4});
    auto* roof = GameObject::Create("Roof", &car->transform());
    roof->transform().SetLocalPosition({0, 0.8f, -0.3f});
    roof->AddComponent<SphereCollider>()->SetRadius(0.6f);
    const Rigidbody* carBody = car->GetComponent<Rigidbody>();

    struct Ray {
        glm::vec3 from;
        glm::vec3 dir;
    };
    std::vector<Ray> rays;
    for (int i = -9; i <= 9; ++i) {  // a fan across the posts
        // Unit directions, from about 52 degrees on one side of +Z to 52 on the other.
        rays.push_back({{0, 0.3f, -2}, {std::sin(0.1f * i), 0, std::cos(0.1f * i)}});
    }
    for (const float x : {0.5f, 1.5f, 2.5f}) {  // down onto the car's box and roof
        for (const float z : {6.5f, 7.7f, 9.5f}) {
            // Of these nine, only the ray at x = 1.5, z = 7.7 comes down on the roof. The other
            // two at x = 1.5 meet the box, and those at x = 0.5 and 2.5 pass 0.1 beside it.
            rays.push_back({{x, 5, z}, {0, -1, 0}});
        }
    }
    auto describe = [](const RaycastHit& hit) {
        std::ostringstream out;
        // Nine significant digits tell any two floats apart, so equal text means equal distances,
        // not merely close ones.
        out << std::setprecision(9) << hit.collider->gameObject().name() << "@" << hit.distance
            << " ";
        return out.str();
    };
    // What each ray meets, as text: nearest hits under three masks, every hit, the nearest
    // solid one past the car.
    auto meet = [&] {
        std::vector<std::string> lines;
        for (const Ray& r : rays) {
            std::string line;
            // The gate on layer 5 can answer under the first mask only; the second leaves it out,
            // and the third admits layer 1 alone.
            for (const uint32_t mask : {Physics::kAllLayers, ~(1u << 5), 1u << 1}) {
                RaycastHit hit;
                line += Physics::Raycast(r.from, r.dir, hit, 50, mask) ? describe(hit) : "- ";
            }
            line += "| ";
            for (const RaycastHit& hit : Physics::RaycastAll(r.from, r.dir, 50)) {
                line += describe(hit);
            }
            line += "| ";
            RaycastHit solid;
            // This call takes an end point instead of a length. The directions are unit vectors,
            // so dir * 50 gives the same reach as the casts above.
            line += world().RaycastSolid(r.from, r.from + r.dir * 50.0f, Physics::kAllLayers,
                                         carBody, &solid)
                        ? describe(solid)
                        : "-";
            lines.push_back(line);
        }
        return lines;
    };

    const std::vector<std::string> scanned = meet();
    // Guards the comparison: if no ray met the roof, two equal lists would say nothing about a
    // body of two parts.
    const auto metTheCar = std::count_if(scanned.begin(), scanned.end(), [](const auto& line) {
        return line.find("Roof@") != std::string::npos;
    });
    EXPECT_GT(metTheCar, 0);
    // Out of every ray's reach, enough boxes to pass the scan's limit.
    for (int i = 0; i < 80; ++i) {
        // The nearest stands about 700 m away while the rays reach 50, so no answer may change.
        // The count of colliders goes from 15 to 95.
        StaticBox("Far", {500.0f + 3.0f * i, 0, 500}, {1, 1, 1});
    }
    const std::vector<std::string> walked = meet();
    ASSERT_EQ(walked.size(), scanned.size());
    for (size_t i = 0; i < scanned.size(); ++i) {
        EXPECT_EQ(walked[i], scanned[i]) << "ray " << i;
    }
}

TEST_F(PhysicsTest, MeshColliderIsHitPerTriangleAndCarriesBodies) {
    // Two triangles forming a 10 x 10 floor at y = 1.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}};
    // The floor is split along x = z. Triangle 0 has the side where x > z, such as (2, -1), and
    // triangle 1 the side where x < z, such as (-2, 1). Both are wound so that the cross product
    // of their edges points up.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    auto* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, -1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({-2, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_TRUE(Near(hit.normal, {0, 1, 0}, 1e-3f));
    // The same face from below: the normal still faces the ray.
    ASSERT_TRUE(Physics::Raycast({-2, -5, 1}, {0, 1, 0}, hit));
    EXPECT_TRUE(Near(hit.normal, {0, -1, 0}, 1e-3f));
    // x = 6 is past the floor's edge at 5.
    EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit));

    auto* box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    Steps(200);
    // At rest the centre is half the box's height above the floor: 1 + 0.5.
    EXPECT_NEAR(box->transform().position().y, 1.5f, 0.03f);
}

// Cars on layer 28 pass through cars on layer 30 but still stand on the ground (layer 0).
TEST_F(PhysicsTest, LayerMatrixLetsGhostsThroughButKeepsTheGround) {
    Physics::IgnoreLayerCollision(28, 30);
    // Set as (28, 30) and asked as (30, 28): the order of the pair does not matter. Layer 30 still
    // collides with itself, which the second half relies on.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(30, 28));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(30, 30));
    Ground();
    auto* ghost = DynamicBox("Ghost", {-3, 0.5f, 0}, {1, 1, 1});
    auto* car = DynamicBox("Car", {0, 0.5f, 0}, {1, 1, 1});
    ghost->SetLayer(28);
    car->SetLayer(30);
    auto* log = car->AddComponent<ContactLog>();
    Steps(20);
    ghost->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Steps(100);
    // Both boxes are 1 m wide, so a centre beyond 1.5 is clear of the car at 0 by more than half a
    // metre.
    EXPECT_GT(ghost->transform().position().x, 1.5f);           // went through
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);  // on the ground throughout
    EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-3f);
    for (const auto& e : log->entries) {
        EXPECT_NE(e.other, "Ghost");
    }

    // Back on the car layer, from the next step on they meet.
    ghost->transform().SetPosition({-3, 0.5f, 0});
    ghost->SetLayer(30);
    Steps(1);
    // Set after the step that takes up the new layer, and replaces whatever speed was left from
    // the first run.
    ghost->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    Steps(100);
    EXPECT_LT(ghost->transform().position().x, car->transform().position().x);
    EXPECT_GT(car->transform().position().x, 0.5f);
    // The loop above found no entry for Ghost, so a match here must come from the second run.
    const bool met = std::any_of(log->entries.begin(), log->entries.end(), [](const auto& e) {
        return e.what == "CollisionEnter" && e.other == "Ghost";
    });
    EXPECT_TRUE(met);
}

TEST_F(PhysicsTest, LayerChangeMidContactEndsTheContactNextStep) {
    Physics::IgnoreLayerCollision(28, 30);
    Ground();
    // Lower fills y from 0 to 1 and Upper rests on top of it; both go on layer 30, so they hold
    // each other until the change.
    auto* lower = DynamicBox("Lower", {0, 0.5f, 0}, {2, 1, 2}, 5.0f);
    auto* upper = DynamicBox("Upper", {0, 1.5f, 0}, {1, 1, 1});
    lower->SetLayer(30);
    upper->SetLayer(30);
    auto* log = upper->AddComponent<ContactLog>();
    Steps(50);
    ASSERT_NEAR(upper->transform().position().y, 1.5f, 0.05f);
    upper->SetLayer(28);
    // The boxes still touch when the layer changes, so this Exit comes from the layer alone and
    // not from their moving apart.
    Steps(1);
    EXPECT_EQ(log->entries.back().what, "CollisionExit");
    EXPECT_EQ(log->entries.back().other, "Lower");
    // The 1 m drop takes about 0.45 s, so 0.6 s is enough. Upper ends up inside Lower, with its
    // centre half its height above the ground.
    Steps(60);
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.05f);  // sank through onto the ground
}

// Each collider of a body keeps its own layer: the part on an ignored layer sinks through,
// the other part holds the body up.
TEST_F(PhysicsTest, CollidersOfOneBodyCollideByTheirOwnLayers) {
    Physics::IgnoreLayerCollision(28, 30);
    auto* ground = Ground();
    ground->SetLayer(30);
    auto* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    // The keel reaches from 1 m below the body's origin up to it, the deck from the origin to 0.5
    // above. If the keel collided by the body's layer instead of its own, the body would come to
    // rest at y = 1, not 0.
    auto* keel = GameObject::Create("Keel", &body->transform());
    keel->transform().SetLocalPosition({0, -0.5f, 0});
    keel->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
    keel->SetLayer(28);
    auto* deck = GameObject::Create("Deck", &body->transform());
    deck->transform().SetLocalPosition({0, 0.25f, 0});
    deck->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 2});
    Steps(200);
    // Resting on the deck's underside (0.25 - 0.25 = 0 above the body's origin).
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.03f);
    RaycastHit hit;
    // The mask admits layer 28 alone, so the ray goes through the deck lying above and reports the
    // keel: queries, too, go by the collider's own layer.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 28));
    EXPECT_EQ(hit.collider, keel->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 0.03f);  // the keel's top, level with the ground
}
