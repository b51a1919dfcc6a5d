/*
 * Decides from wall collisions when and on which side a car throws sparks. Entering a wall contact
 * marks a side, each following stay call measures the scrape and starts or stops the emitters, and
 * exit stops them and clears the marks. The marks and the emitters' playing state are separate: a
 * marked side may be silent while the scrape is weak.
 */
#include "vehicle/SparkController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace vehicle {

namespace {

engine::ParticleSystem* MakeEmitter(engine::GameObject& car, const char* name, glm::vec3 at,
                                    float outward) {
    auto* go = engine::GameObject::Create(name, &car.transform());
    go->transform().SetLocalPosition(at);
    // Thrown backwards and out to the scraping side.
    go->transform().SetLocalEulerAngles({-10.0f, 180.0f - 35.0f * outward, 0.0f});
    auto* sparks = go->AddComponent<engine::ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->emissionRate = 80.0f;
    sparks->startLifetime = 0.35f;
    sparks->startSpeed = 6.0f;
    sparks->startSize = 0.08f;
    sparks->startColor = engine::Color(1.0f, 0.78f, 0.3f, 1.0f);
    sparks->gravityModifier = 1.0f;
    sparks->coneAngle = 30.0f;
    auto material = std::make_shared<engine::Material>("Unlit/Transparent", "Sparks");
    material->SetColor(engine::Color(1.0f, 0.85f, 0.45f, 1.0f));
    sparks->SetSharedMaterial(std::move(material));
    return sparks;
}

}  // namespace

SparkController* SparkController::AddTo(engine::GameObject& car, glm::vec3 bodySize) {
    auto* sparks = car.AddComponent<SparkController>();
    const float side = bodySize.x * 0.5f;
    // Emitters sit 0.1 above the underside of a body centred on the car's origin: a height of 1.4
    // gives -0.6.
    const float low = -bodySize.y * 0.5f + 0.1f;
    sparks->leftSparkles = MakeEmitter(car, "LeftSparkles", {-side, low, 0.0f}, -1.0f);
    sparks->rightSparkles = MakeEmitter(car, "RightSparkles", {side, low, 0.0f}, 1.0f);
    // Its own object, so the car's other sounds stay the car's first source.
    auto* soundObject = engine::GameObject::Create("SparkSound", &car.transform());
    auto* sound = soundObject->AddComponent<engine::AudioSource>();
    sound->spatial = true;
    sound->minDistance = 5.0f;
    sparks->sparkSound = sound;
    return sparks;
}

void SparkController::Start() {
    StopSparkles();
}

bool SparkController::IsWall(const engine::Collision& collision) const {
    // Compares material identity, not properties, so walls must share the very object the car was
    // given. Without one, no collision counts as a wall.
    return wallMaterial != nullptr && collision.collider != nullptr &&
           collision.collider->sharedMaterial() == wallMaterial;
}

void SparkController::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsWall(collision) || collision.contacts.empty()) {
        return;
    }
    // The first contact alone picks the side, in the car's own space, so the car's heading does
    // not matter. A local x of 0.9 marks the right, -0.3 neither.
    const glm::vec3 local = transform().InverseTransformPoint(collision.contacts[0].point);
    if (local.x > kSideOffset) {
        rightSparklesOn = true;
    }
    if (local.x < -kSideOffset) {
        leftSparklesOn = true;
    }
}

void SparkController::OnCollisionStay(const engine::Collision& collision) {
    if (IsWall(collision)) {
        UpdateSparkles(collision);
    }
}

void SparkController::OnCollisionExit(const engine::Collision& collision) {
    if (!IsWall(collision)) {
        return;
    }
    StopSparkles();
    // The marks are cleared here and not in StopSparkles, so a scrape that weakens and then
    // strengthens resumes on the same side.
    leftSparklesOn = false;
    rightSparklesOn = false;
}

float SparkController::UpdateSparkles(const engine::Collision& collision, float factor) {
    float intensity = 0.0f;
    if (!collision.contacts.empty()) {
        const glm::vec3 v = collision.relativeVelocity;
        const float speed = glm::length(v);
        // Avoids dividing by zero when the bodies barely move relative to each other.
        const glm::vec3 direction = speed > engine::math::kEpsilon ? v / speed : glm::vec3(0.0f);
        // Near 1 when moving straight into the wall, near 0 when sliding along it.
        const float across = std::abs(glm::dot(collision.contacts[0].normal, direction));
        // At 8 m/s with across at 0.25 this is 0.8 * 0.75 = 0.6, above the 0.3 threshold; a
        // head-on hit gives 0 at any speed. The factor applies after the clamp, so one above 1 can
        // push the result past 1.
        intensity = engine::math::Clamp01(speed / kFullSparkSpeed * (1.0f - across)) * factor;
    }
    if (intensity > kSparkThreshold) {
        PlaySparkles();
    } else {
        StopSparkles();
    }
    return intensity;
}

void SparkController::PlaySparkles() {
    bool started = false;
    const auto play = [&started](bool on, engine::ParticleSystem* emitter) {
        // An emitter already playing is left alone, so repeated stay calls neither restart it nor
        // repeat the sound. Two sides starting together give one sound.
        if (on && emitter != nullptr && !emitter->isPlaying()) {
            emitter->Play();
            started = true;
        }
    };
    play(leftSparklesOn, leftSparkles.get());
    play(rightSparklesOn, rightSparkles.get());
    engine::AudioSource* sound = sparkSound.get();
    if (started && sound != nullptr && sound->isActiveAndEnabled()) {
        sound->PlayOneShot(engine::SoundBank::Spark());
    }
}

void SparkController::StopSparkles() {
    for (engine::ParticleSystem* emitter : {leftSparkles.get(), rightSparkles.get()}) {
        if (emitter != nullptr) {
            emitter->Stop();
        }
    }
}

}  // namespace vehicle
