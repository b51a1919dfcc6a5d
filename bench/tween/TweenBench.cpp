/*
 * Measures the tween system through whole engine frames, and the easing function by itself. The
 * frame benchmarks build their objects and start looping tweens before timing, so the load does
 * not run out while Frame is called with a fixed step of 1/60 s. Items processed are tweens times
 * frames, which makes runs of different sizes comparable per tween.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The smallest alpha target: it just stores the value, so a fade's cost is not mixed with any
// drawing.
class Alpha : public engine::Component, public engine::IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

// One frame with n looping slides running (a busy menu has a few dozen).
void BM_FrameWithMoves(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::Time::SetTimeScale(1.5f);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        engine::Tween::MoveTo(*go, {950, 0, 0}, 0.5f,
                              {.delaySeconds = 0.05f * static_cast<float>(i % 5),
                               .ease = engine::EaseType::OutCubic,
                               .loop = engine::LoopType::PingPong,
                               .axes = engine::kAxisX});
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMoves)->Arg(1)->Arg(64)->Arg(1024);

// One frame with n looping fades, each over an object with four rendered children.
void BM_FrameWithFades(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::Time::SetTimeScale(1.5f);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Panel");
        for (int c = 0; c < 4; ++c) {
            // The targets sit on the children, not on the panel being faded: 64 panels give 256 of
            // them.
            engine::GameObject::Create("Part", &go->transform())->AddComponent<Alpha>();
        }
        engine::Tween::FadeTo(*go, 0.0f, 0.5f, {.loop = engine::LoopType::PingPong});
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithFades)->Arg(64);

void BM_Ease(benchmark::State& state) {
    const auto type = static_cast<engine::EaseType>(state.range(0));
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Ease(type, t));
        // Sweeps the curve in about 1000 steps and restarts, so the figure averages over its whole
        // range. Rounding can make the last value slightly more than 1.
        t = t >= 1.0f ? 0.0f : t + 0.001f;
    }
}
BENCHMARK(BM_Ease)
    ->Arg(static_cast<int>(engine::EaseType::OutCubic))
    ->Arg(static_cast<int>(engine::EaseType::OutElastic))
    ->Arg(static_cast<int>(engine::EaseType::OutBounce));

}  // namespace

BENCHMARK_MAIN();
