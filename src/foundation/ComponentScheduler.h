#pragma once

// Deferred work on a component, keyed by the owner and a method name: timed calls, repeating
// calls and waiting routines that can be cancelled, replaced or restarted by name.
//
// A Task or RoutineTask names a method; the name is then looked up in the action or routine
// table of the owner passed as the first argument (Component::RegisterAction /
// RegisterRoutine), whatever class the member pointer came from. Build them with the macros,
// which check at compile time that the method exists with the right signature:
//
//   ComponentScheduler::Reschedule(*this, CS_TASK(RaceController::StartRace), 4.0f);
//   ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(RaceController::Countdown));
//
// Several calls or routines of one name may be pending on one owner; operations by name act on
// all of them. Everything is on the main thread; times are game-clock seconds. Naming a method
// the owner has not registered is a programming error and throws std::logic_error.

#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ComponentScheduler {
public:
    // A method of the owner with no arguments and no result.
    class Task {
    public:
        template <class C>
        constexpr Task(void (C::* /*method*/)(), std::string_view name) : name_(name) {
            static_assert(std::is_base_of_v<engine::Component, C>,
                          "a task names a method of a component");
        }
        constexpr std::string_view name() const { return name_; }

    private:
        std::string_view name_;
    };

    // A method of the owner with no arguments returning a waiting routine.
    class RoutineTask {
    public:
        template <class C>
        constexpr RoutineTask(engine::Routine (C::* /*method*/)(), std::string_view name)
            : name_(name) {
            static_assert(std::is_base_of_v<engine::Component, C>,
                          "a routine task names a method of a component");
        }
        constexpr std::string_view name() const { return name_; }

    private:
        std::string_view name_;
    };

    // "RaceController::StartRace" -> "StartRace".
    static constexpr std::string_view MethodName(std::string_view qualified) {
        const auto colons = qualified.rfind("::");
        return colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
    }

    // One call, newTime seconds from now; calls of the same name already pending stay.
    static void Schedule(engine::Component& owner, Task task, float newTime);
    // The same by name, for names that are data (button actions).
    static void Schedule(engine::Component& owner, std::string_view funcName, float newTime);
    // Cancels every pending call of the name (single and repeating), then adds one.
    static void Reschedule(engine::Component& owner, Task task, float newTime);
    static void Reschedule(engine::Component& owner, std::string_view funcName, float newTime);
    // Cancels every pending call of the name, single and repeating.
    static void CancelScheduled(engine::Component& owner, Task task);
    // First call delay seconds from now, then every rate seconds until cancelled.
    static void ScheduleRepeating(engine::Component& owner, Task task, float delay, float rate);
    static void RescheduleRepeating(engine::Component& owner, Task task, float delay, float rate);

    // Starts the routine under its name (others of that name go on) and returns a handle that
    // another routine can co_await. Empty (already done) while the owner is inactive.
    static engine::RoutineHandle StartRoutine(engine::Component& owner, RoutineTask task);
    // Stops every routine of the name; their remaining steps never run.
    static void StopRoutine(engine::Component& owner, RoutineTask task);
    // Stop-then-start: afterwards exactly one routine of the name runs, from its first step.
    static engine::RoutineHandle RestartRoutine(engine::Component& owner,
                                                std::string_view routineName);
    static engine::RoutineHandle RestartRoutine(engine::Component& owner, RoutineTask task);

    // Whether a timed call of the name is pending / how many routines of the name run.
    static bool IsScheduled(const engine::Component& owner, std::string_view funcName);
    static int RunningRoutines(const engine::Component& owner, std::string_view routineName);
};

#define CS_TASK(...) \
    ::ComponentScheduler::Task(&__VA_ARGS__, ::ComponentScheduler::MethodName(#__VA_ARGS__))
#define CS_ROUTINE(...) \
    ::ComponentScheduler::RoutineTask(&__VA_ARGS__, ::ComponentScheduler::MethodName(#__VA_ARGS__))
