#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class PhysicMaterial;
struct Collision;
}  // namespace engine

namespace vehicle {

// Sparks at the side of a car that scrapes along a track wall: a contact more than half a
// metre off the car's centre line marks that side, and the side throws sparks while the scrape
// is strong. A grazing slide makes more sparks than a head-on hit.
class SparkController : public engine::Component {
public:
    // Contacts within this distance of the centre line mark neither side.
    static constexpr float kSideOffset = 0.5f;
    // Relative speed (m/s) of a full-intensity slide.
    static constexpr float kFullSparkSpeed = 10.0f;
    // Intensity above which the marked sides throw sparks.
    static constexpr float kSparkThreshold = 0.3f;

    engine::Ref<engine::ParticleSystem> leftSparkles;
    engine::Ref<engine::ParticleSystem> rightSparkles;
    bool leftSparklesOn = false;
    bool rightSparklesOn = false;
    // The track walls' surface; the car factory hands it on when it spawns the car.
    std::shared_ptr<engine::PhysicMaterial> wallMaterial;
    // Plays the scrape when sparks start; optional.
    engine::Ref<engine::AudioSource> sparkSound;

    // A spark controller on the car with an emitter at each side of a body of this size
    // (width, height, length) and a scrape sound.
    static SparkController* AddTo(engine::GameObject& car, glm::vec3 bodySize);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // Starts the emitters of the marked sides.
    void PlaySparkles();
    void StopSparkles();
    // The scrape's intensity (0..1, times factor); plays the marked sides above the threshold
    // and stops both below it.
    float UpdateSparkles(const engine::Collision& collision, float factor = 1.0f);

private:
    bool IsWall(const engine::Collision& collision) const;
};

}  // namespace vehicle
