// The menus in the game's window at 1280x720, as a returning player meets them: the launch to
// a title screen that takes a tap (frames paced by the real clock, so the loader's timed steps
// take their real time), a frame of each career screen (back to back, so the figures show what
// a frame costs), and menu -> race -> menu round trips with the process's memory after each.
// The benchmarks share one window and run in their order. Run under a display, e.g.
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench_menus
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../window/FrameTiming.h"
#include "app/ScriptedPlayer.h"
#include "app/WindowRun.h"
#include "career/PlayerData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "race/GameController.h"

namespace {

using bench_window::Clock;
using bench_window::Percentile;
using bench_window::Seconds;
using bench_window::StatusMegabytes;
using bench_window::TimingRenderer;

struct Session {
    std::filesystem::path data;
    std::unique_ptr<app::WindowRun> run;
    TimingRenderer* timing = nullptr;
};

Session& Shared() {
    static Session session;
    return session;
}

// A data folder of its own, removed at exit, holding a player who has run the tutorial.
std::filesystem::path ReturningPlayerFolder() {
    char pattern[] = "/tmp/cs-bench-menus-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern) ? pattern : "/tmp/cs-bench-menus";
    std::atexit([] { std::filesystem::remove_all(Shared().data); });
    engine::PlayerPrefs::Open(folder / engine::PlayerPrefs::kDefaultFileName);
    career::PlayerData::Reset();
    career::PlayerData::trainingRaces = 0;
    career::PlayerData::Save();
    engine::PlayerPrefs::SetInt("LaunchCnt", 1);
    engine::PlayerPrefs::Close();
    return folder;
}

bool Holds(const std::vector<std::string>& condition) {
    return app::ScriptedPlayer::Holds(condition);
}

// Plays a script on the fixed frame clock; false when it fails.
bool Play(const std::string& text, benchmark::State& state) {
    std::string problem;
    std::optional<app::ScriptedPlayer> player = app::ScriptedPlayer::Parse(text, problem);
    Session& s = Shared();
    while (player && !player->finished()) {
        player->BeforeFrame(engine::Time::realtimeSinceStartup(), s.run->render());
        s.run->Frame(1.0 / 60.0);
        player->AfterFrame(s.run->render());
    }
    if (!player || player->failed()) {
        state.SkipWithError((player ? player->problem() : problem).c_str());
        return false;
    }
    return true;
}

void BM_LaunchToUsableTitle(benchmark::State& state) {
    if (!engine::Window::DisplayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Session& s = Shared();
    s.data = ReturningPlayerFolder();
    engine::AppPaths::SetDataDir(s.data);
    app::LaunchOptions options;
    options.autopilot = true;
    app::WindowRun::Settings settings;
    settings.audio = false;
    settings.wrapRenderer = [](std::unique_ptr<engine::Renderer> inner) {
        auto wrapped = std::make_unique<TimingRenderer>(std::move(inner));
        Shared().timing = wrapped.get();
        return std::unique_ptr<engine::Renderer>(std::move(wrapped));
    };
    double menuLoaded = 0.0;
    double title = 0.0;
    int frames = 0;
    double launchCpu = 0.0;
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        const Clock::time_point launch = Clock::now();
        s.run = std::make_unique<app::WindowRun>(options, settings);
        if (!s.run->Open()) {
            state.SkipWithError(s.run->problem().c_str());
            return;
        }
        // Paced by the real clock: each frame advances the game by the time the last one took.
        Clock::time_point last = launch;
        while (!Holds({"title"}) && frames < 2000) {
            const Clock::time_point now = Clock::now();
            s.run->Frame(std::max(Seconds(now - last), 1e-4));
            last = now;
            ++frames;
            if (menuLoaded == 0.0 && engine::SceneManager::GetActiveScene().name() == "Main") {
                menuLoaded = Seconds(Clock::now() - launch);
            }
        }
        title = Seconds(Clock::now() - launch);
        launchCpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    }
    // The scripted screens below run as on a network: no warning comes before the curtain.
    engine::DeviceInfo::SetReachabilitySource(nullptr);
    engine::DeviceInfo::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    state.counters["menu_scene_ms"] = 1e3 * menuLoaded;
    state.counters["usable_title_ms"] = 1e3 * title;
    state.counters["process_cpu_ms"] = 1e3 * launchCpu;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToUsableTitle)->Iterations(1)->Unit(benchmark::kMillisecond);

// One screen's frames, reached by the script before timing starts.
void MenuFrames(benchmark::State& state, const std::string& reach) {
    Session& s = Shared();
    if (!s.run || !Play(reach, state)) {
        if (!s.run) {
            state.SkipWithError("the launch did not run");
        }
        return;
    }
    std::vector<double> frames;
    std::vector<double> present;
    double items = 0.0;
    // The process's CPU time, every thread's: the software rasteriser draws on threads of its
    // own, so this is the drawing's cost whatever else the machine is doing.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        s.run->Frame(1.0 / 60.0);
        frames.push_back(Seconds(Clock::now() - start));
        present.push_back(s.timing->present_);
        items += static_cast<double>(s.timing->items_);
    }
    state.counters["process_cpu_ms_per_frame"] =
        1e3 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC /
        static_cast<double>(frames.size());
    state.counters["frame_p50_ms"] = 1e3 * Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = 1e3 * Percentile(frames, 0.99);
    state.counters["present_p50_ms"] = 1e3 * Percentile(present, 0.5);
    state.counters["items_per_frame"] = items / static_cast<double>(frames.size());
    state.counters["target_fps"] = engine::Time::targetFrameRate();
}

void BM_MenuFrameTitle(benchmark::State& state) {
    MenuFrames(state, "until title 10\nuntil pictures 10\nwait 1\n");
}
void BM_MenuFrameSeason(benchmark::State& state) {
    MenuFrames(state, "click 640 596\nuntil screen season 10\nwait 1\n");
}
void BM_MenuFrameStage(benchmark::State& state) {
    MenuFrames(state, "click 640 400\nuntil screen stage 10\nwait 1\n");
}
void BM_MenuFrameCar(benchmark::State& state) {
    MenuFrames(state, "click 640 400\nuntil screen car 10\nuntil pictures 10\nwait 1\n");
}
BENCHMARK(BM_MenuFrameTitle)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameSeason)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameStage)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameCar)->Iterations(300)->Unit(benchmark::kMillisecond);

// From the car screen: the curtain, its tap, a few seconds of racing, back to the menus (the
// stage screen of the race's tier) and on to the car screen again. Memory after each trip: a
// second trip that raises the peak would mean the first left something behind.
void BM_MenuRaceMenuRoundTrips(benchmark::State& state) {
    Session& s = Shared();
    if (!s.run) {
        state.SkipWithError("the launch did not run");
        return;
    }
    int trip = 0;
    double raceFps = 0.0;
    for (auto _ : state) {
        if (!Play("click 640 400\nuntil tap 60\nclick 640 400\nuntil racing 30\nwait 3\n", state)) {
            return;
        }
        raceFps = engine::Time::targetFrameRate();
        race::GameController::instance->QuitToMain();
        if (!Play("until screen stage 60\nclick 640 400\nuntil screen car 10\nwait 1\n", state)) {
            return;
        }
        ++trip;
        state.counters["peak_MB_after_" + std::to_string(trip)] = StatusMegabytes("VmHWM:");
        state.counters["rss_MB_after_" + std::to_string(trip)] = StatusMegabytes("VmRSS:");
    }
    state.counters["race_target_fps"] = raceFps;
    state.counters["menu_target_fps"] = engine::Time::targetFrameRate();
}
BENCHMARK(BM_MenuRaceMenuRoundTrips)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The shared window is closed before the process ends, while SDL and GL are still there to
// close it (a static's destructor would run after them).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    Shared().run.reset();
    benchmark::Shutdown();
    return 0;
}
