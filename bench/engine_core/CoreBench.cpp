#include <benchmark/benchmark.h>

#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kCalls = 10000;
constexpr int kNamesPerOwner = 10;

// The cheapest useful Update: enough work that the call cannot be optimised away.
class Spinner : public engine::Component {
public:
    Spinner() {
        for (int i = 0; i < kNamesPerOwner; ++i) {
            RegisterAction("Tick" + std::to_string(i), [this] { ++ticks; });
        }
    }
    void Update() override { angle += 0.5f; }
    float angle = 0.0f;
    int ticks = 0;
};

// One frame of the engine with 1,000 active objects, one updating component each.
void BM_EngineFrame1000Updaters(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) {
        spinners.push_back(engine::GameObject::Create("Spinner")->AddComponent<Spinner>());
    }
    engine.RunFrames(2);  // past Start
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(spinners.front()->angle);
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_EngineFrame1000Updaters)->Unit(benchmark::kMicrosecond);

// Baseline: the same 1,000 virtual Updates called from a plain loop.
void BM_PlainLoop1000VirtualUpdates(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int i = 0; i < kObjects; ++i) {
        components.push_back(engine::GameObject::Create("Spinner")->AddComponent<Spinner>());
    }
    for (auto _ : state) {
        for (engine::Component* c : components) {
            c->Update();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop1000VirtualUpdates)->Unit(benchmark::kMicrosecond);

// 10,000 timed calls (1,000 owners x 10 method names) scheduled, then all cancelled by name.
// The stale queue entries are dropped outside the timing, as their due time would.
void BM_Schedule10000ThenCancelByName(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Spinner*> owners;
    std::vector<std::string> names;
    for (int i = 0; i < kNamesPerOwner; ++i) {
        names.push_back("Tick" + std::to_string(i));
    }
    for (int i = 0; i < kCalls / kNamesPerOwner; ++i) {
        owners.push_back(engine::GameObject::Create("Owner")->AddComponent<Spinner>());
    }
    engine::Scheduler& scheduler = engine.scheduler();
    for (auto _ : state) {
        for (Spinner* owner : owners) {
            for (const std::string& name : names) {
                scheduler.Schedule(*owner, name, 1.0 + 0.001 * owner->ticks);
            }
        }
        for (Spinner* owner : owners) {
            for (const std::string& name : names) {
                scheduler.Cancel(*owner, name);
            }
        }
        state.PauseTiming();
        scheduler.Clear();
        state.ResumeTiming();
    }
    state.counters["calls"] = kCalls;
}
BENCHMARK(BM_Schedule10000ThenCancelByName)->Unit(benchmark::kMillisecond);

// The same, but the cancelled calls are left to come due and be dropped by the frame loop,
// so the cost of the stale entries is counted too.
void BM_Schedule10000CancelAndDrain(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Spinner*> owners;
    std::vector<std::string> names;
    for (int i = 0; i < kNamesPerOwner; ++i) {
        names.push_back("Tick" + std::to_string(i));
    }
    for (int i = 0; i < kCalls / kNamesPerOwner; ++i) {
        owners.push_back(engine::GameObject::Create("Owner")->AddComponent<Spinner>());
    }
    engine::Scheduler& scheduler = engine.scheduler();
    for (auto _ : state) {
        for (Spinner* owner : owners) {
            for (const std::string& name : names) {
                scheduler.Schedule(*owner, name, 0.0);
            }
        }
        for (Spinner* owner : owners) {
            for (const std::string& name : names) {
                scheduler.Cancel(*owner, name);
            }
        }
        engine.Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(owners.front()->ticks);
}
BENCHMARK(BM_Schedule10000CancelAndDrain)->Unit(benchmark::kMillisecond);

// Baseline for the scheduler: 10,000 entries of the same shape pushed into a plain heap.
void BM_PlainHeap10000Pushes(benchmark::State& state) {
    struct Entry {
        double due;
        uint64_t sequence;
        std::weak_ptr<int> owner;
        std::string name;
        uint32_t generation;
        double repeat;
        bool operator<(const Entry& o) const { return due > o.due; }
    };
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> names;
    for (int i = 0; i < kNamesPerOwner; ++i) {
        names.push_back("Tick" + std::to_string(i));
    }
    for (auto _ : state) {
        std::priority_queue<Entry> heap;
        for (int i = 0; i < kCalls; ++i) {
            heap.push(Entry{1.0 + 0.001 * i, static_cast<uint64_t>(i), owner,
                            names[static_cast<size_t>(i % kNamesPerOwner)], 0, -1.0});
        }
        benchmark::DoNotOptimize(heap.size());
    }
}
BENCHMARK(BM_PlainHeap10000Pushes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
