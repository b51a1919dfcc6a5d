#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "hud/HelpBuilder.h"
#include "hud/HelpController.h"
#include "hud/UIControl.h"
#include "vehicle/RaceControls.h"

namespace {

// What every race scene pays for its help: the cards' pictures painted in code, the cards, the
// hint, the in-race help panel and its buttons built into a HUD with its controls.
void BM_BuildTheRaceHelp(benchmark::State& state) {
    engine::Engine engine;
    auto* root = engine::GameObject::Create("HUD");
    auto* ui = root->AddComponent<hud::UIControl>();
    auto* camera = engine::GameObject::Create("HUD Camera", &root->transform())
                       ->AddComponent<engine::Camera>();
    const vehicle::RaceControls controls =
        vehicle::RaceControls::Create(*camera, 5, &root->transform());
    for (auto _ : state) {
        hud::HelpBuilder::Build(*root, *ui, *controls.buttons, 5);
        state.PauseTiming();
        engine::DestroyImmediate(&ui->helpController->gameObject());
        engine::DestroyImmediate(ui->ingameHelp.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTheRaceHelp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
