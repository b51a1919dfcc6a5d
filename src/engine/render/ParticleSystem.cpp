/*
 * Simulates particles in world space and turns them into one mesh of camera-facing quads. Update
 * feeds game time to Simulate, which ages, moves and removes particles, then passes the whole
 * particles that have come due to Emit. CollectDrawItems rebuilds the single shared mesh for the
 * camera it is given, so that camera's items must be drawn before the next call replaces the
 * geometry.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>("Particles")) {
    SetSharedMaterial(std::make_shared<Material>("Particles", "Particles"));
}

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    // Dropping the fraction owed makes a later Play start counting from zero.
    emitDebt_ = 0.0;
}

void ParticleSystem::Clear() {
    particles_.clear();
    emitDebt_ = 0.0;
}

// Keeping the top 24 bits gives steps a float holds exactly, from 0 up to but not including 1.
float ParticleSystem::Random01() {
    // mt19937 output is fixed by the standard, unlike the distributions.
    return static_cast<float>(rng_() >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // Uniform over the cone's cap: cos(theta) between cos(angle) and 1.
        const float cosMax = std::cos(math::Clamp(coneAngle, 0.0f, 180.0f) * math::kDeg2Rad);
        // Each particle takes two random numbers, this one and then phi; changing their number or
        // order changes what a seed produces.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * 2.0f * math::kPi;
        const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        // The small minimum keeps the fade's division by lifetime away from zero.
        p.lifetime = startLifetime > 0.0f ? startLifetime : 0.001f;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before the emission below, which frees their places under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && emissionRate > 0.0f) {
        emitDebt_ += static_cast<double>(emissionRate) * dt;
        // The tolerance keeps 20 per second in 0.02 s steps from losing one to rounding.
        const int whole = static_cast<int>(emitDebt_ + 1e-6);
        // At 30 per second and 0.02 s steps the debt runs 0.6, then 1.2: one particle leaves and
        // 0.2 stays. The clamp catches the slightly negative rest the tolerance can cause.
        emitDebt_ = std::max(0.0, emitDebt_ - whole);
        Emit(whole);
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) {
        return Bounds(transform().position(), glm::vec3(0.0f));
    }
    glm::vec3 lo = particles_[0].position;
    glm::vec3 hi = lo;
    float size = 0.0f;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        size = std::max(size, p.size);
    }
    Bounds b;
    // A quad's corner lies about 0.71 of its size from the centre, so padding by the largest full
    // size covers every facing.
    b.SetMinMax(lo - glm::vec3(size), hi + glm::vec3(size));
    return b;
}

void ParticleSystem::CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) {
    if (particles_.empty()) {
        return;
    }
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> idx;
    v.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const auto base = static_cast<uint32_t>(v.size());
        // Corners run lower left, upper left, upper right, lower right, which is clockwise as the
        // camera sees them.
        v.insert(v.end(), {p.position - right * h - up * h, p.position - right * h + up * h,
                           p.position + right * h + up * h, p.position + right * h - up * h});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        Color c = p.color;
        if (fadeOut) {
            c.a *= 1.0f - p.age / p.lifetime;
        }
        colors.insert(colors.end(), 4, c);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(v));
    // The vertices must be in place before SetTriangles, which throws on an index past them.
    mesh_->SetUVs(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(idx));

    DrawItem item = BaseDrawItem(0);
    item.mesh = mesh_.get();
    out.push_back(item);
}

}  // namespace engine
