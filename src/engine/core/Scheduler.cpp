/*
 * Runs delayed calls by method name and steps coroutines for components. Schedule queues a call
 * stamped with its name's current generation; once game time reaches it, RunDueCalls drops it if
 * the owner is gone or the generation has moved on, and otherwise invokes it. A routine that ends
 * or is stopped is marked by Finish and erased later by Compact, because it may be stopped while
 * its own frame is running. Weak references to owners let a component die with work still queued.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Marks that a routine frame is executing, so none is destroyed under it.
struct ResumeGuard {
    // A depth rather than a flag, since a routine can start another from inside its own resume.
    // The destructor lowers it when an exception leaves, too.
    explicit ResumeGuard(int& depth) : depth_(depth) { ++depth_; }
    ~ResumeGuard() { --depth_; }
    ResumeGuard(const ResumeGuard&) = delete;
    ResumeGuard& operator=(const ResumeGuard&) = delete;
    int& depth_;
};

// Game time is a running sum of frame times, so "due at 0.5 s" can read 0.49999999999999994
// in the frame that reaches it. Anything this close counts as reached.
constexpr double kDueTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

// The record is made on first use, which is why Cancel and IsScheduled read a null schedule_ as
// nothing pending.
ComponentSchedule& Scheduler::ScheduleOf(Component& owner) {
    if (!owner.schedule_) {
        owner.schedule_ = std::make_unique<ComponentSchedule>();
    }
    return *owner.schedule_;
}

void Scheduler::Schedule(Component& owner, std::string_view name, double delaySeconds,
                         double repeatSeconds) {
    if (owner.destroyed_) {
        return;
    }
    auto& schedule = ScheduleOf(owner);
    auto it = schedule.names.find(name);
    if (it == schedule.names.end()) {
        it = schedule.names.emplace(std::string(name), ComponentSchedule::NameState{}).first;
    }
    ++it->second.pending;
    const double delay = std::max(0.0, delaySeconds);
    // The sequence number breaks ties, so calls due at the same time run in the order they were
    // scheduled.
    queue_.push(TimedCall{Time::time() + delay, nextSequence_++, owner.weak_from_this(),
                          std::string(name), it->second.generation, repeatSeconds});
}

void Scheduler::Cancel(Component& owner, std::string_view name) {
    if (!owner.schedule_) {
        return;
    }
    auto it = owner.schedule_->names.find(name);
    if (it != owner.schedule_->names.end()) {
        // The queued entries stay where they are. If they carry generation 3, the name moves to 4:
        // RunDueCalls skips the old ones, while a later Schedule is stamped 4 and runs. Skipped
        // entries never lower pending, so it is zeroed here.
        ++it->second.generation;
        it->second.pending = 0;
    }
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view name) const {
    if (!owner.schedule_) {
        return false;
    }
    auto it = owner.schedule_->names.find(name);
    return it != owner.schedule_->names.end() && it->second.pending > 0;
}

void Scheduler::RunDueCalls() {
    const double now = Time::time();
    // Take what is due first, so a call that schedules another (even with delay 0) cannot
    // make this pass run forever; the new one runs next frame.
    std::vector<TimedCall> due;
    while (!queue_.empty() && queue_.top().due <= now + kDueTolerance) {
        due.push_back(queue_.top());
        queue_.pop();
    }
    for (TimedCall& call : due) {
        // Checked per call, because an earlier call in this pass may have destroyed this owner or
        // cancelled this name. The locked pointer also keeps the component alive while its method
        // runs.
        auto owner = call.owner.lock();
        if (!owner || owner->destroyed_ || !owner->schedule_) {
            continue;
        }
        auto it = owner->schedule_->names.find(call.name);
        if (it == owner->schedule_->names.end() || it->second.generation != call.generation) {
            continue;  // cancelled
        }
        if (call.repeatSeconds >= 0.0) {
            // The next time counts from the due time, not from now, so late frames do not shift
            // the rhythm: a call due at 1.0 with rate 0.5, run at 1.2, is queued for 1.5.
            const double rate = std::max(call.repeatSeconds, 1e-6);
            // Queued again before the method runs, so a Cancel inside the method also makes this
            // new entry stale. One entry replaces another, so pending stays the same.
            queue_.push(TimedCall{call.due + rate, nextSequence_++, call.owner, call.name,
                                  call.generation, call.repeatSeconds});
        } else {
            // Lowered before the call, so a method that asks IsScheduled about itself does not
            // count the run in progress.
            --it->second.pending;
        }
        if (!owner->InvokeAction(call.name)) {
            LogError("no method '" + call.name + "' on '" + owner->name() + "' to call");
        }
    }
}

RoutineHandle Scheduler::StartRoutine(Component& owner, std::string_view name, Routine routine) {
    if (!routine.valid() || owner.destroyed_) {
        return RoutineHandle{};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        LogWarning("routine '" + std::string(name) + "' not started: '" + owner.name() +
                   "' is inactive");
        return RoutineHandle{};
    }
    auto entry = std::make_unique<RunningRoutine>();
    entry->owner = &owner;
    entry->ownerRef = owner.weak_from_this();
    entry->name = std::string(name);
    entry->routine = std::move(routine);
    entry->done = std::make_shared<bool>(false);
    RoutineHandle handle(entry->done);
    // The vector may grow while the first part starts other routines; the entry itself is on the
    // heap and does not move.
    RunningRoutine* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The first part runs now, as part of the start.
    {
        ResumeGuard guard(advancing_);
        try {
            raw->routine.Resume();
        } catch (...) {
            Finish(*raw);
            throw;
        }
        if (raw->routine.finished()) {
            Finish(*raw);
        }
    }
    // When this start came from inside another routine, the depth is still above 0 and the cleanup
    // waits for the outer caller.
    Compact();
    return handle;
}

// Setting done releases routines that await this one, whether it ended or was stopped. The frame
// is left intact, and a second call does nothing.
void Scheduler::Finish(RunningRoutine& r) {
    if (!r.stopped) {
        r.stopped = true;
        *r.done = true;
        routinesDirty_ = true;
    }
}

void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
    for (auto& r : routines_) {
        if (r->owner == &owner && !r->stopped && r->name == name) {
            Finish(*r);
        }
    }
    Compact();
}

void Scheduler::StopAllRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner && !r->stopped) {
            Finish(*r);
        }
    }
    Compact();
}

int Scheduler::RunningRoutines(const Component& owner, std::string_view name) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->owner == &owner && !r->stopped && r->name == name;
    }));
}

bool Scheduler::Ready(const RoutineWait& wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return Time::time() + kDueTolerance >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::realtimeSinceStartup() + kDueTolerance >= wait.until;
        case RoutineWait::Kind::NextFrame:
            // Strictly greater, so a routine that suspended in frame 7 is still held if it is
            // checked again in frame 7.
            return Time::frameCount() > wait.afterFrame;
        case RoutineWait::Kind::Routine:
            return wait.done == nullptr || *wait.done;
    }
    return true;
}

void Scheduler::AdvanceRoutines() {
    {
        ResumeGuard guard(advancing_);
        // Routines started during this pass already ran their first part; they wait for next frame.
        const size_t count = routines_.size();
        for (size_t i = 0; i < count; ++i) {
            // Indexing stays valid while Resume adds routines at the end, and nothing is erased
            // while the guard is held.
            RunningRoutine* r = routines_[i].get();
            if (r->stopped) {
                continue;
            }
            if (r->ownerRef.expired()) {
                Finish(*r);
                continue;
            }
            if (!Ready(r->routine.wait())) {
                continue;
            }
            try {
                r->routine.Resume();
            } catch (...) {
                Finish(*r);
                throw;
            }
            if (r->routine.finished()) {
                Finish(*r);
            }
        }
    }
    Compact();
}

void Scheduler::Compact() {
    // Frames are destroyed only outside any resume, never from inside themselves.
    if (!routinesDirty_ || advancing_ > 0) {
        return;
    }
    routinesDirty_ = false;
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

void Scheduler::ForgetOwner(const Component& owner) {
    StopAllRoutines(owner);
    // Timed calls hold a weak reference and are dropped when they come due.
}

void Scheduler::Clear() {
    for (auto& r : routines_) {
        Finish(*r);
    }
    // Inside a resume the entries are just marked, and the Compact that follows the pass frees
    // them.
    if (advancing_ == 0) {
        routines_.clear();
    }
    while (!queue_.empty()) {
        queue_.pop();
    }
}

}  // namespace engine
