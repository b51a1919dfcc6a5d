/*
 * Gives a car its engine note from two looping layers. AddTo creates both sources as children of
 * the car, Start finds the drivetrain and sets them playing, and Update then sets pitch and volume
 * from the revs.
 */
#include "app/EngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/vehiclephysics/Drivetrain.h"

namespace app {
namespace {

engine::AudioSource* Layer(engine::GameObject& car, const char* name, engine::AudioClipPtr clip) {
    auto* go = engine::GameObject::Create(name, &car.transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    source->spatial = true;
    source->minDistance = EngineSound::kMinDistance;
    // Silent until the first Update has worked out the blend, so the loops do not start with a
    // burst at full volume.
    source->volume = 0.0f;
    return source;
}

}  // namespace

EngineSound* EngineSound::AddTo(engine::GameObject& car) {
    auto* sound = car.AddComponent<EngineSound>();
    sound->low_ = Layer(car, "EngineLow", engine::SoundBank::EngineLow());
    sound->high_ = Layer(car, "EngineHigh", engine::SoundBank::EngineHigh());
    return sound;
}

void EngineSound::Start() {
    drivetrain_ = GetComponent<engine::Drivetrain>();
    for (engine::AudioSource* source : {low_.get(), high_.get()}) {
        if (source != nullptr) {
            source->Play();
        }
    }
}

void EngineSound::Update() {
    engine::AudioSource* low = low_.get();
    engine::AudioSource* high = high_.get();
    const engine::Drivetrain* drivetrain = drivetrain_.get();
    // If a layer or the drivetrain is missing, the last pitch and volume stay as they are.
    if (low == nullptr || high == nullptr || drivetrain == nullptr) {
        return;
    }
    const engine::SoundBank::EngineLayerMix mix =
        engine::SoundBank::EngineLayers(drivetrain->rpm());
    low->pitch = mix.lowPitch;
    // The blend is scaled by the overall loudness: a layer at 0.5 under the default 0.6 plays at
    // 0.3.
    low->volume = mix.lowVolume * volume;
    high->pitch = mix.highPitch;
    high->volume = mix.highVolume * volume;
}

}  // namespace app
