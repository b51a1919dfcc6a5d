/*
 * Measures RenderSystem::Render over one synthetic scene, on a null renderer or on a real GL
 * window. The scene's constructor registers the systems with the engine, then fills the world with
 * two cameras, boxes and labels. The timed loops only call Render and nothing moves between calls,
 * so each frame repeats the same work. Counters add the draw and cull counts, or the frame rate.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

namespace {

// A race-like scene: a chase camera and an orthographic HUD camera, `count` mesh renderers
// strewn along a track (a quarter of them blended, a few on the HUD layer, some behind the
// camera), plus a handful of HUD texts.
struct Scene {
    engine::Engine engine;
    // Both pointers only observe, since the engine receives the systems as unique_ptr. The window
    // stays null in a run without one.
    engine::Window* window = nullptr;
    engine::RenderSystem* render = nullptr;

    Scene(int count, bool windowed) {
        if (windowed) {
            engine::WindowSettings settings;
            // With vsync on, the swap would wait for the display and cap the measured frame rate.
            settings.vsync = false;
            // The window comes first because GlRenderer is built from a reference to it.
            window = engine.AddSystem(std::make_unique<engine::Window>(settings));
            render = engine.AddSystem(std::make_unique<engine::RenderSystem>(
                std::make_unique<engine::GlRenderer>(*window)));
        } else {
            render = engine.AddSystem(
                std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>()));
        }
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 3, -10});
        // Every layer but 5, the exact complement of the HUD camera's mask, so a part on layer 0
        // or 5 matches one camera and not both.
        cam->AddComponent<engine::Camera>()->cullingMask = ~(1u << 5);
        auto* hud = engine::GameObject::Create("HUD Camera");
        auto* hudCam = hud->AddComponent<engine::Camera>();
        hudCam->orthographic = true;
        hudCam->orthographicSize = 360.0f;
        hudCam->depth = 1.0f;
        hudCam->cullingMask = 1u << 5;

        auto mesh = engine::Mesh::Box();
        auto opaque = std::make_shared<engine::Material>("Standard");
        auto glass = std::make_shared<engine::Material>("Transparent");
        // A fixed seed repeats the same positions for a given count, which keeps runs comparable.
        engine::Random::InitState(7);
        for (int i = 0; i < count; ++i) {
            auto* go = engine::GameObject::Create("Part");
            // With 100 parts, numbers 0 and 50 go to the HUD layer.
            go->SetLayer(i % 50 == 0 ? 5 : 0);
            go->transform().SetPosition({engine::Random::Range(-40.0f, 40.0f),
                                         engine::Random::Range(0.0f, 5.0f),
                                         engine::Random::Range(-60.0f, 400.0f)});
            go->AddComponent<engine::MeshRenderer>(mesh, i % 4 == 0 ? glass : opaque);
        }
        for (int i = 0; i < 6; ++i) {
            auto* go = engine::GameObject::Create("Label");
            go->SetLayer(5);
            go->transform().SetPosition({-500.0f + 150.0f * i, 300.0f, 0.0f});
            go->AddComponent<engine::TextMesh>()->SetText("圈 1/3 12.34");
        }
    }
};

void BM_RenderSystemFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        scene.render->Render();
    }
    // Read after the loop, so these describe the last frame, not a sum over the run.
    state.counters["drawItems"] = scene.render->stats().drawItems;
    state.counters["culled"] =
        scene.render->stats().culledByView + scene.render->stats().culledByLayer;
}
BENCHMARK(BM_RenderSystemFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same scene drawn by the GL backend in a 1280 x 720 window, swap included (run under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for the software-renderer figure).
void BM_GlFrame(benchmark::State& state) {
    if (!engine::Window::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        scene.render->Render();
    }
    // A rate divides the frame count by the measured time, which is wall time here because of
    // UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlFrame)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
