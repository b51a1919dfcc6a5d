#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include <btBulletCollisionCommon.h>

#include "PhysicsTest.h"
#include "engine/physics/ConvexRay.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/StaticMeshGrid.h"

using namespace engine;

namespace {

// Numbers of our own so the rays do not depend on the game's generator.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    float Range(float low, float high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    uint32_t state_;
};

// Rolling ground of 3 m quads and a wall across it: the shapes of a track.
std::shared_ptr<CollisionMesh> Hills(int quads, float size) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int z = 0; z <= quads; ++z) {
        for (int x = 0; x <= quads; ++x) {
            const float h = 2.0f * std::sin(0.3f * x) * std::cos(0.2f * z);
            mesh->vertices.push_back({x * size, h, z * size});
        }
    }
    const auto at = [quads](int x, int z) { return static_cast<uint32_t>(z * (quads + 1) + x); };
    for (int z = 0; z < quads; ++z) {
        for (int x = 0; x < quads; ++x) {
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z),
                                                       at(x, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    return mesh;
}

std::shared_ptr<CollisionMesh> Wall(float length, float height) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{0, -5, 0}, {length, -5, 0}, {length, height, 0}, {0, height, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

struct WorldTriangle {
    glm::vec3 a, b, c;
    const Collider* collider;
    int index;
};

std::vector<WorldTriangle> TrianglesOf(const MeshCollider& collider) {
    std::vector<WorldTriangle> out;
    const CollisionMesh& mesh = *collider.sharedMesh();
    const Transform& t = collider.transform();
    for (int i = 0; i < mesh.triangleCount(); ++i) {
        const auto corner = [&](int k) {
            return t.TransformPoint(mesh.vertices[mesh.indices[static_cast<size_t>(3 * i + k)]]);
        };
        out.push_back({corner(0), corner(1), corner(2), &collider, i});
    }
    return out;
}

struct Reference {
    float distance;
    const Collider* collider;
    int index;
};

// Plane crossing, then the point's side of each edge: another way round than the engine's.
std::vector<Reference> EveryCrossing(const std::vector<WorldTriangle>& triangles, glm::vec3 from,
                                     glm::vec3 dir, float length) {
    std::vector<Reference> out;
    for (const WorldTriangle& t : triangles) {
        const glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
        const float approach = glm::dot(n, dir);
        if (std::abs(approach) < 1e-9f) {
            continue;
        }
        const float d = glm::dot(n, t.a - from) / approach;
        if (d < 0.0f || d > length) {
            continue;
        }
        const glm::vec3 p = from + dir * d;
        const float slack = -1e-4f * glm::dot(n, n);
        if (glm::dot(glm::cross(t.b - t.a, p - t.a), n) < slack ||
            glm::dot(glm::cross(t.c - t.b, p - t.b), n) < slack ||
            glm::dot(glm::cross(t.a - t.c, p - t.c), n) < slack) {
            continue;
        }
        out.push_back({d, t.collider, t.index});
    }
    std::sort(out.begin(), out.end(),
              [](const Reference& x, const Reference& y) { return x.distance < y.distance; });
    return out;
}

// Hills of small quads (each triangle in a few ray-grid columns) and of big ones (listed by
// blocks of columns), with a wall across them.
class MeshRayTest : public PhysicsTest, public ::testing::WithParamInterface<float> {
protected:
    MeshRayTest() {
        auto* hills = GameObject::Create("Hills");
        hills->transform().SetPosition({-40, 0, -30});
        hills->transform().SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        ground = hills->AddComponent<MeshCollider>();
        ground->SetSharedMesh(Hills(40, quad));
        auto* wall = GameObject::Create("Wall");
        wall->SetLayer(5);
        wall->transform().SetPosition({-20, 0, 20});
        fence = wall->AddComponent<MeshCollider>();
        fence->SetSharedMesh(Wall(80, 3));
        Steps(1);
        triangles = TrianglesOf(*ground);
        const auto more = TrianglesOf(*fence);
        triangles.insert(triangles.end(), more.begin(), more.end());
    }

    const float quad = GetParam();
    MeshCollider* ground = nullptr;
    MeshCollider* fence = nullptr;
    std::vector<WorldTriangle> triangles;
};

}  // namespace

// Short wheel rays, long low rays across many columns, steep ones, rays from outside the
// meshes, and rays straight down the quads' shared edges: the nearest hit and every hit
// agree with testing each triangle in turn.
TEST_P(MeshRayTest, RaysMeetTheSameTrianglesAsTestingEachInTurn) {
    Sequence random(7);
    struct Ray {
        glm::vec3 from;
        glm::vec3 dir;
        float length;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 p(random.Range(-60.0f, 100.0f), random.Range(-1.0f, 4.0f),
                          random.Range(-50.0f, 110.0f));
        rays.push_back({p + glm::vec3(0, 1.5f, 0), {0, -1, 0}, 4.0f});  // a wheel's
        const float heading = random.Range(0.0f, 6.2832f);
        const float pitch = random.Range(-0.6f, 0.1f);
        rays.push_back({p + glm::vec3(0, 3, 0),
                        {std::cos(heading) * std::cos(pitch), std::sin(pitch),
                         std::sin(heading) * std::cos(pitch)},
                        random.Range(5.0f, 250.0f)});
    }
    for (int i = 0; i < 40; ++i) {
        // Down a vertex of the hills: the edge shared by up to six triangles.
        const glm::vec3 vertex =
            ground->transform().TransformPoint({quad * (i % 20), 0, quad * (i / 2)});
        rays.push_back({vertex + glm::vec3(0, 10, 0), {0, -1, 0}, 30.0f});
        // Down the diagonal of a quad.
        const glm::vec3 diagonal =
            ground->transform().TransformPoint({quad * (0.5f + i), 0, quad * 0.5f});
        rays.push_back({diagonal + glm::vec3(0, 10, 0), {0, -1, 0}, 30.0f});
    }
    rays.push_back({{-300, 1, 20.5f}, {1, 0, 0}, 1000.0f});  // from far outside, along the wall

    for (size_t i = 0; i < rays.size(); ++i) {
        const Ray& r = rays[i];
        const std::vector<Reference> expected = EveryCrossing(triangles, r.from, r.dir, r.length);
        RaycastHit hit;
        const bool found = Physics::Raycast(r.from, r.dir, hit, r.length);
        ASSERT_EQ(found, !expected.empty()) << "ray " << i;
        if (found) {
            EXPECT_NEAR(hit.distance, expected.front().distance, 1e-3f) << "ray " << i;
            EXPECT_TRUE(Near(hit.point, r.from + r.dir * hit.distance, 1e-3f)) << "ray " << i;
            EXPECT_LT(glm::dot(hit.normal, r.dir), 0.0f) << "ray " << i;
            // On a shared edge either triangle is right; elsewhere it is the one.
            const bool tie =
                expected.size() > 1 && expected[1].distance - expected[0].distance < 1e-3f;
            if (!tie) {
                EXPECT_EQ(hit.collider, expected.front().collider) << "ray " << i;
                EXPECT_EQ(hit.triangleIndex, expected.front().index) << "ray " << i;
            }
        }
        std::set<const Collider*> expectedColliders;
        for (const Reference& e : expected) {
            expectedColliders.insert(e.collider);
        }
        std::set<const Collider*> colliders;
        for (const RaycastHit& h : Physics::RaycastAll(r.from, r.dir, r.length)) {
            colliders.insert(h.collider);
        }
        EXPECT_EQ(colliders, expectedColliders) << "ray " << i;
    }
}

TEST_P(MeshRayTest, MovedDisabledAndRelayeredMeshesAreSeenByTheNextRay) {
    const glm::vec3 from(0, 1, 10);
    const glm::vec3 toward(0, 0, 1);
    RaycastHit hit;
    // The wall stands across z = 20.
    ASSERT_TRUE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 5));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

    fence->transform().SetPosition({-20, 0, 35});
    ASSERT_TRUE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 5));
    EXPECT_NEAR(hit.distance, 25.0f, 1e-3f);

    fence->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 5));
    fence->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 5));

    fence->gameObject().SetLayer(6);
    EXPECT_FALSE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 5));
    EXPECT_TRUE(Physics::Raycast(from, toward, hit, 50.0f, 1u << 6));
}

INSTANTIATE_TEST_SUITE_P(QuadSizes, MeshRayTest, ::testing::Values(3.0f, 24.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Quads" + std::to_string(static_cast<int>(info.param)) + "m";
                         });

TEST_F(PhysicsTest, AFloorOfTwoHugeTrianglesIsMetAnywhere) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {
        {-20000, 0, -20000}, {20000, 0, -20000}, {20000, 0, 20000}, {-20000, 0, 20000}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    for (const glm::vec3 p :
         {glm::vec3(0, 1, 0), glm::vec3(19999, 1, -19999), glm::vec3(-7000, 1, 123)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p, {0, -1, 0}, hit, 2.0f));
        EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-30000, 10, 5}, {1, -0.001f, 0}, hit));
}

// Triangles that each span the whole ground plane: every one lands in every column. 16385 of
// them ask for 16385 * 512 * 512 entries, a little over 2^32, which a 32-bit count wraps to
// a small number.
std::vector<glm::vec3> SpanningTriangles(int count, float y) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < count; ++i) {
        corners.insert(corners.end(), {{-5000, y, -5000}, {5000, y, 5000}, {5000, y, -5000}});
    }
    return corners;
}

TEST(StaticMeshGridTest, EntriesAreCountedIn64BitsAndTooManyAreRefused) {
    StaticMeshGrid grid;
    grid.AddMesh(SpanningTriangles(16385, 0.0f));
    EXPECT_EQ(grid.MemberCount(), uint64_t{16385} * 512 * 512);
    EXPECT_FALSE(grid.Build());

    // What the cap allows is still sorted into columns and met.
    grid.Clear();
    const auto allowed = static_cast<int>(StaticMeshGrid::kMaxMembers / (512 * 512));
    grid.AddMesh(SpanningTriangles(allowed, 0.0f));
    EXPECT_EQ(grid.MemberCount(), StaticMeshGrid::kMaxMembers);
    ASSERT_TRUE(grid.Build());
    struct Count final : StaticMeshGrid::Visitor {
        float Report(int, int, float, glm::vec3) override {
            ++hits;
            return 1.0f;
        }
        int hits = 0;
    } count;
    const uint8_t accepted[] = {1};
    grid.Cast({1234, 1, -2345}, {1234, -1, -2345}, 1.0f, accepted, count);
    EXPECT_EQ(count.hits, allowed);
}

// A small triangle (listed in its columns) and a big one (listed by blocks) on one plane: a
// ray down onto both meets them at the same fraction to the bit (whole-number corners), and
// the one added first keeps the hit, whichever kind it is.
TEST(StaticMeshGridTest, OfTwoSurfacesAtOneSpotTheOneAddedFirstKeepsTheHit) {
    const std::vector<glm::vec3> small = {{9, 0, 9}, {12, 0, 12}, {12, 0, 9}};
    const std::vector<glm::vec3> big = {{-300, 0, -300}, {300, 0, 300}, {300, 0, -300}};
    struct Nearest final : StaticMeshGrid::Visitor {
        float Report(int mesh, int, float fraction, glm::vec3) override {
            met = mesh;
            return fraction;
        }
        int met = -1;
    };
    for (const bool bigFirst : {false, true}) {
        StaticMeshGrid grid;
        grid.AddMesh(bigFirst ? big : small);
        grid.AddMesh(bigFirst ? small : big);
        ASSERT_TRUE(grid.Build());
        const uint8_t accepted[] = {1, 1};
        for (const glm::vec3 spot : {glm::vec3(11, 0, 10), glm::vec3(11.5f, 0, 9.5f)}) {
            Nearest nearest;
            grid.Cast(spot + glm::vec3(0, 1, 0), spot - glm::vec3(0, 4, 0), 1.0f, accepted,
                      nearest);
            EXPECT_EQ(nearest.met, 0) << "big first " << bigFirst;
        }
    }
}

// Two small upright triangles, each well within a float's range, whose distance apart is not.
TEST(StaticMeshGridTest, TrianglesFartherApartThanAFloatMeasuresAreRefused) {
    StaticMeshGrid grid;
    grid.AddMesh(std::vector<glm::vec3>{{-3e38f, 0, 0}, {-3e38f, 0, 10}, {-3e38f, 10, 0}});
    grid.AddMesh(std::vector<glm::vec3>{{3e38f, 0, 0}, {3e38f, 0, 10}, {3e38f, 10, 0}});
    EXPECT_FALSE(grid.MemberCount().has_value());
    EXPECT_FALSE(grid.Build());
    EXPECT_TRUE(grid.empty());
}

TEST_F(PhysicsTest, MeshesTooBigForTheRayGridAreMetThroughBullet) {
    const std::vector<glm::vec3> corners = SpanningTriangles(16385, 0.0f);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices.assign(corners.begin(), corners.begin() + 3);
    for (size_t i = 0; i < corners.size(); ++i) {
        mesh->indices.push_back(static_cast<uint32_t>(i % 3));
    }
    GameObject::Create("Plain")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 2, -300}, {0, -1, 0}, hit, 5.0f));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({100, 2, -300}, {0, 1, 0}, hit, 5.0f));
}

namespace {

std::optional<convex_ray::Hit> BulletRay(const btConvexShape& shape, const btVector3& from,
                                         const btVector3& to) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btConvexShape*>(&shape));
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btTransform a = btTransform::getIdentity();
    a.setOrigin(from);
    btTransform b = btTransform::getIdentity();
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, &object, &shape, btTransform::getIdentity(), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return convex_ray::Hit{callback.m_closestHitFraction, callback.m_hitNormalWorld};
}

}  // namespace

// The cars' parts answer rays as Bullet's general convex cast would: the same hits and
// misses, the entry within the hull's rounded margin, and no hit from inside.
TEST(ConvexRayTest, BoxesAndHullsAnswerAsBulletsConvexCast) {
    const btVector3 half(0.9f, 0.6f, 2.2f);
    btBoxShape box(half);
    btConvexHullShape hull;
    for (int i = 0; i < 8; ++i) {
        const btVector3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        hull.addPoint(half * sign, false);
        hull.addPoint(btVector3(0.6f, 0.5f, 1.0f) * sign + btVector3(0, 0.9f, -0.3f), false);
    }
    hull.recalcLocalAabb();
    const std::vector<btVector4> planes = convex_ray::HullPlanes(hull);
    std::vector<btVector4> boxPlanes;
    for (int axis = 0; axis < 3; ++axis) {
        for (const btScalar sign : {-1.0f, 1.0f}) {
            btVector4 plane(0, 0, 0, -half[axis]);
            plane[axis] = sign;
            boxPlanes.push_back(plane);
        }
    }

    Sequence random(3);
    int hits = 0;
    int grazes = 0;
    for (int i = 0; i < 400; ++i) {
        const bool inside = i % 20 == 0;
        const btVector3 target(random.Range(-1.3f, 1.3f), random.Range(-0.9f, 1.6f),
                               random.Range(-2.6f, 2.6f));
        btVector3 from(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                       random.Range(-1.0f, 1.0f));
        from = inside ? btVector3(0.1f, 0.0f, 0.2f) : target + from.normalized() * 12.0f;
        const btVector3 to = from + (target - from) * 2.0f;
        for (const bool isBox : {true, false}) {
            const std::optional<convex_ray::Hit> expected =
                BulletRay(isBox ? static_cast<const btConvexShape&>(box) : hull, from, to);
            convex_ray::Hit hit;
            const bool found = isBox ? convex_ray::Box(half, from, to, 1, hit)
                                     : convex_ray::Planes(planes, from, to, 1, hit);
            const btScalar length = (to - from).length();
            if (expected && found) {
                ++hits;
                // The hull's faces pushed out by its margin reach a little further at its
                // sharp edges than Bullet's rounded ones.
                EXPECT_NEAR(hit.fraction * length, expected->fraction * length,
                            isBox ? 0.05f : 0.1f)
                    << i << (isBox ? " box" : " hull");
                // Away from the edges, where Bullet rounds them by its margin, the faces agree.
                const btVector3 p = from + (to - from) * hit.fraction;
                int facesNear = 0;
                for (const btVector4& plane : isBox ? boxPlanes : planes) {
                    const btScalar d =
                        btVector3(plane.x(), plane.y(), plane.z()).dot(p) + plane.w();
                    facesNear += std::abs(d) < 0.1f ? 1 : 0;
                }
                if (facesNear == 1) {
                    EXPECT_GT(hit.normal.dot(expected->normal), 0.99f) << i;
                }
            } else if (expected.has_value() != found) {
                // Only a ray grazing an edge, where Bullet's margin is round and ours sharp.
                ++grazes;
            }
            if (inside) {
                EXPECT_FALSE(found) << i;
            }
        }
    }
    EXPECT_GT(hits, 300);
    EXPECT_LE(grazes, 8);
}
