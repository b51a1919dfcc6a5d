/*
 * Times firing an event, and setting and cancelling timed calls through ComponentScheduler. The
 * scheduler benchmarks keep 10,000 Ticker components alive in one engine, give each a call, cancel
 * them all and empty the queue with the timer paused. No engine frame runs, so the calls never
 * come due and what is timed is the bookkeeping alone.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EventExtensions.h"

namespace {

void BM_FireEventWithThreeSubscribers(benchmark::State& state) {
    EventDelegate<int, int> passed;
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        // The shared sum gives the subscribers a visible result, so their work is not optimised
        // away: car 2 with checkpoint 7 adds 9 three times, 27 a firing.
        passed.Add([&sum](int car, int checkpoint) { sum += car + checkpoint; });
    }
    int car = 0;
    for (auto _ : state) {
        EventExtensions::EventExtensions::Fire(passed, car++ & 3, 7);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FireEventWithThreeSubscribers);

class Ticker : public engine::Component {
public:
    Ticker() {
        RegisterAction("Tick", [this] { Tick(); });
    }
    void Tick() { ++ticks; }
    int ticks = 0;
};

// 10,000 timed calls by name on 10,000 owners, scheduled and then all cancelled.
void BM_ScheduleAndCancel10000Calls(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Ticker*> owners;
    for (int i = 0; i < 10000; ++i) {
        owners.push_back(engine::GameObject::Create("Ticker")->AddComponent<Ticker>());
    }
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Due times differ by owner, from 1.0 to 1.9999, so the queue has entries to order.
            ComponentScheduler::Schedule(*owners[i], CS_TASK(Ticker::Tick), 1.0f + 1e-4f * i);
        }
        for (Ticker* owner : owners) {
            ComponentScheduler::CancelScheduled(*owner, CS_TASK(Ticker::Tick));
        }
        state.PauseTiming();
        // Without this each iteration would start with 10,000 more stale entries than the last.
        engine.scheduler().Clear();  // drop the cancelled entries still queued
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScheduleAndCancel10000Calls)->Unit(benchmark::kMillisecond);

// The same by the string form, as a restarting timer would: Reschedule then cancel.
void BM_RescheduleByNameAndCancel10000Calls(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Ticker*> owners;
    for (int i = 0; i < 10000; ++i) {
        owners.push_back(engine::GameObject::Create("Ticker")->AddComponent<Ticker>());
    }
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The last iteration cancelled everything, so there is no pending call to replace
            // here.
            ComponentScheduler::Reschedule(*owners[i], "Tick", 1.0f + 1e-4f * i);
        }
        for (Ticker* owner : owners) {
            ComponentScheduler::CancelScheduled(*owner, CS_TASK(Ticker::Tick));
        }
        state.PauseTiming();
        engine.scheduler().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RescheduleByNameAndCancel10000Calls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
