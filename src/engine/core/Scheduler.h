#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Per owner: a generation and a pending count per method name. Cancelling bumps the
// generation, which turns every queued call of that name stale at once.
struct ComponentSchedule {
    struct NameState {
        uint32_t generation = 0;
        int pending = 0;
    };
    std::unordered_map<std::string, NameState, StringHash, std::equal_to<>> names;
};

// Timed calls and waiting routines of components, keyed by (owner, method name).
// Timed calls live in one queue ordered by due time (then by scheduling order); a call runs
// once, in the first frame whose game time is at or after its due time, and never inside the
// call that scheduled it. Routines advance once per frame after the timed calls.
class Scheduler {
public:
    ~Scheduler();

    // repeatSeconds < 0: a single call; otherwise a repeating one.
    void Schedule(Component& owner, std::string_view name, double delaySeconds,
                  double repeatSeconds = -1.0);
    void Cancel(Component& owner, std::string_view name);
    bool IsScheduled(const Component& owner, std::string_view name) const;

    // Runs the routine to its first wait and keeps it; refused (empty handle) while the
    // owner's object is inactive.
    RoutineHandle StartRoutine(Component& owner, std::string_view name, Routine routine);
    void StopRoutine(const Component& owner, std::string_view name);
    void StopAllRoutines(const Component& owner);
    int RunningRoutines(const Component& owner, std::string_view name) const;

    // Frame steps.
    void RunDueCalls();
    void AdvanceRoutines();
    // Drops everything of an owner that is going away.
    void ForgetOwner(const Component& owner);
    void Clear();
    size_t pendingCallCount() const { return queue_.size(); }

private:
    struct TimedCall {
        double due;
        uint64_t sequence;
        std::weak_ptr<Component> owner;
        std::string name;
        uint32_t generation;
        double repeatSeconds;
    };
    struct Later {
        bool operator()(const TimedCall& a, const TimedCall& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct RunningRoutine {
        const Component* owner;
        std::weak_ptr<Component> ownerRef;
        std::string name;
        Routine routine;
        std::shared_ptr<bool> done;
        bool stopped = false;
    };

    static ComponentSchedule& ScheduleOf(Component& owner);
    static bool Ready(const RoutineWait& wait);
    void Finish(RunningRoutine& r);
    void Compact();

    std::priority_queue<TimedCall, std::vector<TimedCall>, Later> queue_;
    uint64_t nextSequence_ = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    bool routinesDirty_ = false;
    int advancing_ = 0;
};

}  // namespace engine
