// The game in its window: a 4-car Monza race at 1280x720 with the AI at every wheel, frames
// run back to back (no pacing) so the figures show what a frame costs. Run under a display,
// e.g. LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench_window
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "app/WindowRace.h"
#include "app/WindowRun.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

using bench_window::Clock;
using bench_window::PeakRssMegabytes;
using bench_window::Percentile;
using bench_window::Seconds;
using bench_window::TimingRenderer;

void BM_WindowRace4Cars(benchmark::State& state) {
    if (!engine::Window::DisplayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    app::LaunchOptions options;
    options.track = setup::TrackInfo::Track::Monza;
    options.autopilot = true;
    options.opponents = 3;
    TimingRenderer* timing = nullptr;
    app::WindowRun::Settings settings;
    settings.wrapRenderer = [&timing](std::unique_ptr<engine::Renderer> inner) {
        auto wrapped = std::make_unique<TimingRenderer>(std::move(inner));
        timing = wrapped.get();
        return std::unique_ptr<engine::Renderer>(std::move(wrapped));
    };
    const double frameTime = 1.0 / 60.0;

    const Clock::time_point opening = Clock::now();
    app::WindowRun run(options, settings);
    if (!run.Open()) {
        state.SkipWithError(run.problem().c_str());
        return;
    }
    const double openRss = bench_window::StatusMegabytes("VmRSS:");
    const double openPeak = PeakRssMegabytes();
    run.Frame(frameTime);
    const double firstFrame = Seconds(Clock::now() - opening);
    const double firstFramePeak = PeakRssMegabytes();
    // Until the cars are off the grid and racing.
    for (int i = 0; i < 600 && !(run.race() != nullptr && run.race()->started()); ++i) {
        run.Frame(frameTime);
    }
    for (int i = 0; i < 300; ++i) {
        run.Frame(frameTime);
    }

    std::vector<double> frames;
    std::vector<double> cullSort;
    std::vector<double> submit;
    std::vector<double> present;
    double items = 0.0;
    const double cpuStart = bench_window::ProcessCpuSeconds();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        run.Frame(frameTime);
        frames.push_back(Seconds(Clock::now() - start));
        cullSort.push_back(timing->render_ - timing->submit_ - timing->present_);
        submit.push_back(timing->submit_);
        present.push_back(timing->present_);
        items += static_cast<double>(timing->items_);
    }
    const double cpu = bench_window::ProcessCpuSeconds() - cpuStart;
    double total = 0.0;
    for (double f : frames) {
        total += f;
    }
    state.counters["fps"] = static_cast<double>(frames.size()) / total;
    state.counters["frame_p50_ms"] = 1e3 * Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = 1e3 * Percentile(frames, 0.99);
    state.counters["cull_sort_p50_us"] = 1e6 * Percentile(cullSort, 0.5);
    state.counters["submit_p50_us"] = 1e6 * Percentile(submit, 0.5);
    state.counters["present_p50_ms"] = 1e3 * Percentile(present, 0.5);
    state.counters["items_per_frame"] = items / static_cast<double>(frames.size());
    // All threads: on a busy machine the frame rate follows this more than the clock does.
    state.counters["cpu_per_frame_ms"] = 1e3 * cpu / static_cast<double>(frames.size());
    state.counters["first_frame_ms"] = 1e3 * firstFrame;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
    // Where the peak comes from: the window and scene open, the first frame (programs compiled),
    // and what the race holds at the end.
    state.counters["open_rss_MB"] = openRss;
    state.counters["open_peak_MB"] = openPeak;
    state.counters["first_frame_peak_MB"] = firstFramePeak;
    state.counters["end_rss_MB"] = bench_window::StatusMegabytes("VmRSS:");
}
BENCHMARK(BM_WindowRace4Cars)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
