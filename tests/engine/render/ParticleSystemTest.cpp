/*
 * Drives particle systems by hand with Simulate, and once through real engine frames, to check
 * seeding, emission, the particle cap, ageing and gravity. Most tests step time themselves, so
 * their counts follow from rate times simulated seconds. The last one goes through Time's scale
 * and also looks at the mesh that reaches the null backend.
 */
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/ParticleSystem.h"

using engine::ParticleSystem;

namespace {
// Automatic start is off, so continuous emission waits for a test to call Play, after it has
// adjusted the settings.
ParticleSystem* MakeSparks(uint32_t seed) {
    auto* go = engine::GameObject::Create("Sparks");
    go->transform().SetPosition({1, 2, 3});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->SetRandomSeed(seed);
    ps->gravityModifier = 1.0f;
    return ps;
}
}  // namespace

TEST_F(RenderTest, ParticlesRepeatForTheSameSeedAndDifferForAnother) {
    ParticleSystem* a = MakeSparks(7);
    ParticleSystem* b = MakeSparks(7);
    ParticleSystem* c = MakeSparks(8);
    for (ParticleSystem* ps : {a, b, c}) {
        ps->Play();
        // Thirty steps of 0.02 s simulate 0.6 s for each system.
        for (int i = 0; i < 30; ++i) {
            ps->Simulate(0.02f);
        }
    }
    // Without a living particle the comparison loop would be empty and prove nothing about equal
    // seeds.
    ASSERT_GT(a->particleCount(), 0);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        differs = differs || a->particles()[i].velocity != c->particles()[i].velocity;
    }
    EXPECT_TRUE(differs);
}

TEST_F(RenderTest, EmissionFollowsTheRateOnGameTimeAndStopsAtTheCap) {
    ParticleSystem* ps = MakeSparks(1);
    ps->emissionRate = 20.0f;
    // Ten seconds outlasts the one simulated second, so no particle dies and the count is simply
    // 20 per second times 1 s.
    ps->startLifetime = 10.0f;
    ps->Play();
    for (int i = 0; i < 50; ++i) {
        ps->Simulate(0.02f);  // 1 s in all
    }
    EXPECT_EQ(ps->particleCount(), 20);

    ps->maxParticles = 25;
    // With 20 alive and a cap of 25, only 5 of the 100 requested particles are born.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);

    // Paused game time: nothing moves, nothing is born, nothing dies.
    const glm::vec3 before = ps->particles()[0].position;
    ps->Simulate(0.0f);
    EXPECT_EQ(ps->particles()[0].position, before);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(RenderTest, StoppedEmittersRunOutAndParticlesFallWithGravity) {
    ParticleSystem* ps = MakeSparks(3);
    ps->startLifetime = 0.5f;
    // Without a start speed, the fall checked below has to come from gravity.
    ps->startSpeed = 0.0f;
    ps->Emit(5);
    ps->Simulate(0.25f);
    ASSERT_EQ(ps->particleCount(), 5);
    EXPECT_LT(ps->particles()[0].position.y, 2.0f);
    // Stop leaves living particles alone; they vanish by age, at 0.25 + 0.3 = 0.55 s against a
    // lifetime of 0.5 s.
    ps->Stop();
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderTest, ParticlesAgeInUpdateOnScaledGameTime) {
    // The camera is needed for the pass that is inspected at the end.
    MakeCamera({1, 2, -10});
    ParticleSystem* ps = MakeSparks(5);
    ps->startLifetime = 100.0f;
    ps->emissionRate = 60.0f;
    ps->Play();
    engine::Time::SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    engine::Time::SetTimeScale(1.5f);
    RunFrames(60);  // 1 s real, 1.5 s game
    // 60 per second times 1.5 s of game time gives 90; the margin of 1 allows for rounding when
    // frame times are summed.
    EXPECT_NEAR(ps->particleCount(), 90, 1);
    ASSERT_EQ(null->passes().size(), 1u);
    ASSERT_EQ(null->passes()[0].items.size(), 1u);
    // Each particle contributes four vertices, so 90 particles make 360.
    EXPECT_EQ(null->passes()[0].items[0].mesh->vertices().size(),
              static_cast<size_t>(ps->particleCount()) * 4);
}
