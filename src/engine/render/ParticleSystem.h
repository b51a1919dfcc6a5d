#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// A simple emitter of camera-facing particles in world space. Particles leave the object's
// position inside a cone around its forward and age on game time. The same seed and the
// same steps give the same particles.
class ParticleSystem : public RendererComponent {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color = Color::White();
    };

    ParticleSystem();

    int maxParticles = 200;
    // Particles per second of game time while playing.
    float emissionRate = 20.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    // Multiplies (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // Half-angle in degrees of the emission cone around the object's forward.
    float coneAngle = 25.0f;
    // Starts playing when the component starts.
    bool playOnAwake = true;
    // Alpha falls to 0 over each particle's life.
    bool fadeOut = true;

    void Start() override;
    void Update() override;

    void Play();
    // Stops emitting; particles alive run out their lives.
    void Stop();
    void Clear();
    // Emits now (up to maxParticles alive).
    void Emit(int count);
    // Advances by dt seconds of game time: ages and moves particles, emits while playing.
    void Simulate(float dt);
    void SetRandomSeed(uint32_t seed) { rng_.seed(seed); }

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override;
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    float Random01();

    std::vector<Particle> particles_;
    std::mt19937 rng_{1u};
    bool playing_ = false;
    double emitDebt_ = 0.0;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
