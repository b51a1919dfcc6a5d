/*
 * Times the audio system's mixer against a growing number of cars, on a null device so no sound
 * hardware is involved. Set-up gives each car its looping sources; the timed loop then starts the
 * one-shots and calls Mix directly, without running engine frames.
 */
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// One frame of mixing (1/60 s) with n cars, each with its two pitched engine layers and a
// spark started every frame (a long scrape, capped by the one-shot limit): the busiest a race
// gets.
void BM_MixFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* audio = engine.AddSystem(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>(0)));
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    std::vector<engine::AudioSource*> scrapers;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform().SetPosition({static_cast<float>(i) * 5.0f, 0.0f, 10.0f});
        // Each car gets its own pair of pitches: the argument runs from 2000 for the first car to
        // 5500 for an eighth.
        const auto mix = engine::SoundBank::EngineLayers(2000.0f + 500.0f * static_cast<float>(i));
        for (auto [clip, pitch] : {std::pair{engine::SoundBank::EngineLow(), mix.lowPitch},
                                   std::pair{engine::SoundBank::EngineHigh(), mix.highPitch}}) {
            auto* source = car->AddComponent<engine::AudioSource>();
            source->clip = clip;
            source->pitch = pitch;
            // Looping keeps both layers sounding however many iterations run.
            source->loop = true;
            source->spatial = true;
            source->Play();
        }
        scrapers.push_back(car->GetComponent<engine::AudioSource>());
    }
    for (auto _ : state) {
        for (engine::AudioSource* source : scrapers) {
            source->PlayOneShot(engine::SoundBank::Spark());
        }
        audio->Mix(800);
    }
    // Items are samples, 800 to a mix or 48,000 for each second of sound, so 4,800,000 items per
    // second is 100 times real time.
    state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(4)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
