/*
 * Tests when a car touching a wall throws sparks, on which side and how strongly. Some tests pass
 * hand-made collisions straight to the controller, which gives exact numbers; others push a real
 * body along a wall and let physics report the contacts. Entering a contact marks the side,
 * staying in it updates the emitter on the marked side, and leaving clears both. Sparks need the
 * wall's surface material, so the fixture shares one material object between the controller and
 * its walls.
 */
#include <memory>

#include "VehicleTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle/SparkController.h"

namespace {

using vehicle::SparkController;

// Half the width is 1, so the car's sides lie at x = -1 and x = 1 when it is centred on zero; wall
// positions and contact points below build on that.
constexpr glm::vec3 kBody{2.0f, 1.0f, 4.0f};

class SparkTest : public VehicleTest {
protected:
    // One object for the whole fixture: MakeCar hands it to the controller and the tests hand it
    // to MakeWall.
    SparkTest() { wall = std::make_shared<engine::PhysicMaterial>("Wall"); }

    // A floating car body with the spark emitters, 5 m above the road.
    SparkController* MakeCar(glm::vec3 at) {
        auto* root = engine::GameObject::Create("Car");
        root->transform().SetPosition(at);
        // Points to the latest car only, and Push drives that one. A test that makes several cars
        // has to finish with one before it makes the next.
        carBody = root->AddComponent<engine::Rigidbody>();
        carBody->SetUseGravity(false);
        carBody->SetMass(1000.0f);
        auto* collision = engine::GameObject::Create("Collision", &root->transform());
        // The collider sits on a child while the body and the controller are on the root, so
        // contacts of the child count for the root's body.
        collision->AddComponent<engine::BoxCollider>()->SetSize(kBody);
        SparkController* sparks = SparkController::AddTo(*root, kBody);
        sparks->wallMaterial = wall;
        return sparks;
    }
    // The box is 1 wide, so its faces lie 0.5 either side of the given x. Its length of 200 keeps
    // a sliding car from reaching the end.
    engine::BoxCollider* MakeWall(glm::vec3 at, std::shared_ptr<engine::PhysicMaterial> surface) {
        auto* go = engine::GameObject::Create("Wall");
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1.0f, 3.0f, 200.0f});
        box->SetSharedMaterial(std::move(surface));
        return box;
    }
    // Drives the body at a steady velocity for some fixed steps.
    void Push(glm::vec3 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before every step, as the wall's push would otherwise slow or deflect the
            // car. Clearing the spin keeps its side parallel to the wall.
            carBody->SetVelocity(velocity);
            carBody->SetAngularVelocity(glm::vec3(0.0f));
            RunFrames(1);
        }
    }
    // Builds a collision with exactly one contact point; a test that needs none clears the list
    // itself.
    static engine::Collision Contact(engine::Collider* other, glm::vec3 point, glm::vec3 normal,
                                     glm::vec3 relativeVelocity) {
        engine::Collision c;
        c.collider = other;
        c.gameObject = other != nullptr ? &other->gameObject() : nullptr;
        c.relativeVelocity = relativeVelocity;
        c.contacts.push_back({point, normal, nullptr, other, 0.0f});
        return c;
    }

    std::shared_ptr<engine::PhysicMaterial> wall;
    engine::Rigidbody* carBody = nullptr;
};

TEST_F(SparkTest, IntensityGrowsWithSpeedAndFallsToNothingHeadOn) {
    SparkController* sparks = MakeCar({0.0f, 5.0f, 0.0f});
    engine::BoxCollider* wallBox = MakeWall({1.5f, 5.0f, 0.0f}, wall);
    RunFrames(1);
    struct Case {
        const char* what;
        glm::vec3 relativeVelocity;
        float intensity;
        bool sparksFly;
    };
    const glm::vec3 normal{-1.0f, 0.0f, 0.0f};  // the wall pushes the car left
    // The values fit speed / 10, capped at 1, times one minus the share of the speed along the
    // normal. At 45 degrees and 10 m/s that is 1 * (1 - 0.7071) = 0.2929; head-on it is 0. Sparks
    // fly at 0.5 but not at 0.2929, so the threshold lies between.
    const Case cases[] = {
        {"head-on at 30 m/s", {-30.0f, 0.0f, 0.0f}, 0.0f, false},
        {"sliding at 5 m/s", {0.0f, 0.0f, -5.0f}, 0.5f, true},
        {"sliding at 2 m/s", {0.0f, 0.0f, -2.0f}, 0.2f, false},
        {"sliding at 25 m/s", {0.0f, 0.0f, -25.0f}, 1.0f, true},
        {"45 degrees at 10 m/s", glm::vec3(-1.0f, 0.0f, -1.0f) * 7.0710678f, 0.2928932f, false},
        {"standing", {0.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        sparks->OnCollisionEnter(Contact(wallBox, {1.0f, 5.0f, 0.5f}, normal, c.relativeVelocity));
        // The side is marked even where the intensity is too low for sparks: the mark depends on
        // where the contact is, playing on how strong it is.
        EXPECT_TRUE(sparks->rightSparklesOn) << c.what;
        EXPECT_FALSE(sparks->leftSparklesOn) << c.what;
        const float intensity = sparks->UpdateSparkles(
            Contact(wallBox, {1.0f, 5.0f, 0.5f}, normal, c.relativeVelocity));
        EXPECT_NEAR(intensity, c.intensity, 1e-5f) << c.what;
        EXPECT_EQ(sparks->rightSparkles->isPlaying(), c.sparksFly) << c.what;
        EXPECT_FALSE(sparks->leftSparkles->isPlaying()) << c.what;
        // The exit collision carries only zero vectors, so clearing must not depend on the contact
        // point. It also resets the controller for the next case.
        sparks->OnCollisionExit(Contact(wallBox, {}, {}, {}));
        EXPECT_FALSE(sparks->rightSparkles->isPlaying()) << c.what;
        EXPECT_FALSE(sparks->rightSparklesOn) << c.what;
    }
    // No contact points: no intensity.
    engine::Collision bare = Contact(wallBox, {}, {}, {0.0f, 0.0f, -20.0f});
    // At 20 m/s the speed alone would reach the cap, so the zero must come from the empty contact
    // list.
    bare.contacts.clear();
    EXPECT_FLOAT_EQ(sparks->UpdateSparkles(bare), 0.0f);
}

TEST_F(SparkTest, TheContactSideMarksTheEmitters) {
    SparkController* sparks = MakeCar({0.0f, 5.0f, 0.0f});
    // Turned round: the car's own left is the world's +X.
    sparks->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine::BoxCollider* wallBox = MakeWall({1.5f, 5.0f, 0.0f}, wall);
    RunFrames(1);
    struct Case {
        float worldX;  // of the contact point
        bool left;
        bool right;
    };
    // The half turn makes a contact at world x = 1 lie at local x = -1, the left. Contacts at 0.4
    // mark nothing and 0.6 does, so a middle strip belongs to neither side.
    const Case cases[] = {{1.0f, true, false},
                          {-1.0f, false, true},
                          {0.4f, false, false},
                          {-0.4f, false, false},
                          {0.6f, true, false}};
    for (const Case& c : cases) {
        // The velocity runs along the wall at 8 m/s, strong enough for sparks, so only the
        // contact's side decides which emitter plays.
        const engine::Collision hit =
            Contact(wallBox, {c.worldX, 5.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f});
        sparks->OnCollisionEnter(hit);
        EXPECT_EQ(sparks->leftSparklesOn, c.left) << c.worldX;
        EXPECT_EQ(sparks->rightSparklesOn, c.right) << c.worldX;
        sparks->OnCollisionStay(hit);
        EXPECT_EQ(sparks->leftSparkles->isPlaying(), c.left) << c.worldX;
        EXPECT_EQ(sparks->rightSparkles->isPlaying(), c.right) << c.worldX;
        sparks->OnCollisionExit(Contact(wallBox, {}, {}, {}));
    }
}

TEST_F(SparkTest, ScrapingAWallThrowsSparksOnThatSideOnly) {
    struct Case {
        const char* what;
        float wallX;
        glm::vec3 velocity;
        bool left;
        bool right;
    };
    // A wall at 1.45 has its near face at 0.95, already 0.05 inside the car's side at 1, so
    // sliding starts in contact. At 1.6 the face is at 1.1 and the car first has to cross a gap of
    // 0.1.
    const Case cases[] = {
        {"right wall, sliding", 1.45f, {2.0f, 0.0f, 8.0f}, false, true},
        {"left wall, sliding", -1.45f, {-2.0f, 0.0f, 8.0f}, true, false},
        {"right wall, head-on", 1.6f, {10.0f, 0.0f, 0.0f}, false, false},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        // Walls of earlier cases stay in the scene. Each reaches 100 either way along z, so steps
        // of 500 keep them clear of later cars.
        z += 500.0f;
        SparkController* sparks = MakeCar({0.0f, 5.0f, z});
        MakeWall({c.wallX, 5.0f, z}, wall);
        RunFrames(1);
        bool left = false;
        bool right = false;
        // Steps one at a time and remembers whether an emitter played at any moment, since contact
        // may come and go.
        for (int i = 0; i < 20; ++i) {
            Push(c.velocity, 1);
            left = left || sparks->leftSparkles->isPlaying();
            right = right || sparks->rightSparkles->isPlaying();
        }
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
        if (c.left || c.right) {
            EXPECT_GT(
                sparks->leftSparkles->particleCount() + sparks->rightSparkles->particleCount(), 0)
                << c.what;
        }
        // Off the wall: the emitters stop and the marks clear.
        sparks->transform().SetPosition({-c.wallX * 4.0f, 5.0f, z});
        Push(glm::vec3(0.0f), 3);
        EXPECT_FALSE(sparks->leftSparkles->isPlaying()) << c.what;
        EXPECT_FALSE(sparks->rightSparkles->isPlaying()) << c.what;
        EXPECT_FALSE(sparks->leftSparklesOn || sparks->rightSparklesOn) << c.what;
        // Removes the car at once; carBody must not be used again until the next MakeCar sets it.
        engine::DestroyImmediate(&sparks->gameObject());
    }
}

TEST_F(SparkTest, ACarOrAnotherSurfaceMakesNoSparks) {
    SparkController* sparks = MakeCar({0.0f, 5.0f, 0.0f});
    // Another car's body beside it, and a kerb of another surface on the other side.
    auto* other = engine::GameObject::Create("OtherCar");
    // Leaves a gap of 0.05 between the two bodies, which the push to the right closes. The kerb on
    // the left overlaps the car by 0.05 and has a material object of its own.
    other->transform().SetPosition({2.05f, 5.0f, 0.0f});
    auto* otherBody = other->AddComponent<engine::Rigidbody>();
    otherBody->SetUseGravity(false);
    other->AddComponent<engine::BoxCollider>()->SetSize(kBody);
    MakeWall({-1.45f, 5.0f, 0.0f}, std::make_shared<engine::PhysicMaterial>("Kerb"));
    RunFrames(1);
    for (int i = 0; i < 20; ++i) {
        Push({1.0f, 0.0f, 6.0f}, 1);
        // Checked after each step, because a short burst would go unseen if only the end state
        // were read.
        EXPECT_FALSE(sparks->leftSparkles->isPlaying() || sparks->rightSparkles->isPlaying());
    }
    // Now pushes against the kerb, so a solid contact with the wrong material must leave both the
    // marks and the emitters off.
    Push({-1.0f, 0.0f, 6.0f}, 20);
    EXPECT_FALSE(sparks->leftSparklesOn || sparks->rightSparklesOn);
    EXPECT_FALSE(sparks->leftSparkles->isPlaying() || sparks->rightSparkles->isPlaying());
}

}  // namespace
