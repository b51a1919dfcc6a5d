/*
 * Forwards named calls and routines to the engine's scheduler, keyed by owner and name. Requests
 * that start something first check the owner's action or routine table, so a wrong name throws
 * before the scheduler is touched. The Task and RoutineTask overloads use only the name they
 * carry, while cancelling, stopping and querying go straight through without a check.
 */
#include "foundation/ComponentScheduler.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace {

// Fetched anew for each call, so no scheduler reference is kept here from one engine to the next.
engine::Scheduler& Scheduler() {
    return engine::Engine::Get().scheduler();
}

void RequireAction(const engine::Component& owner, std::string_view name) {
    if (!owner.HasAction(name)) {
        throw std::logic_error("no action '" + std::string(name) + "' registered on '" +
                               owner.name() + "'");
    }
}

void RequireRoutine(const engine::Component& owner, std::string_view name) {
    if (!owner.HasRoutine(name)) {
        throw std::logic_error("no routine '" + std::string(name) + "' registered on '" +
                               owner.name() + "'");
    }
}

}  // namespace

void ComponentScheduler::Schedule(engine::Component& owner, Task task, float newTime) {
    Schedule(owner, task.name(), newTime);
}

void ComponentScheduler::Schedule(engine::Component& owner, std::string_view funcName,
                                  float newTime) {
    RequireAction(owner, funcName);
    Scheduler().Schedule(owner, funcName, newTime);
}

void ComponentScheduler::Reschedule(engine::Component& owner, Task task, float newTime) {
    Reschedule(owner, task.name(), newTime);
}

void ComponentScheduler::Reschedule(engine::Component& owner, std::string_view funcName,
                                    float newTime) {
    // Checked before cancelling: a wrong name throws while the pending calls are still in place.
    RequireAction(owner, funcName);
    Scheduler().Cancel(owner, funcName);
    Scheduler().Schedule(owner, funcName, newTime);
}

void ComponentScheduler::CancelScheduled(engine::Component& owner, Task task) {
    Scheduler().Cancel(owner, task.name());
}

// A rate of -2 is passed on as 0.0 and so still counts as repeating, while 0.5 goes through
// unchanged. The delay is not adjusted.
void ComponentScheduler::ScheduleRepeating(engine::Component& owner, Task task, float delay,
                                           float rate) {
    RequireAction(owner, task.name());
    // A negative rate would read as "single call" to the engine's scheduler.
    Scheduler().Schedule(owner, task.name(), delay, rate < 0.0f ? 0.0 : rate);
}

void ComponentScheduler::RescheduleRepeating(engine::Component& owner, Task task, float delay,
                                             float rate) {
    // ScheduleRepeating checks the name too, but only after the cancel; this earlier check keeps a
    // wrong name from cancelling anything.
    RequireAction(owner, task.name());
    Scheduler().Cancel(owner, task.name());
    ScheduleRepeating(owner, task, delay, rate);
}

engine::RoutineHandle ComponentScheduler::StartRoutine(engine::Component& owner, RoutineTask task) {
    RequireRoutine(owner, task.name());
    // The owner builds the routine from its table and the scheduler files it under the same name,
    // which is how StopRoutine finds it later.
    return Scheduler().StartRoutine(owner, task.name(), owner.CreateRoutine(task.name()));
}

void ComponentScheduler::StopRoutine(engine::Component& owner, RoutineTask task) {
    Scheduler().StopRoutine(owner, task.name());
}

engine::RoutineHandle ComponentScheduler::RestartRoutine(engine::Component& owner,
                                                         std::string_view routineName) {
    RequireRoutine(owner, routineName);
    Scheduler().StopRoutine(owner, routineName);
    // The new routine is created only after the old ones have been stopped, so the stop by name
    // cannot catch it.
    return Scheduler().StartRoutine(owner, routineName, owner.CreateRoutine(routineName));
}

engine::RoutineHandle ComponentScheduler::RestartRoutine(engine::Component& owner,
                                                         RoutineTask task) {
    return RestartRoutine(owner, task.name());
}

bool ComponentScheduler::IsScheduled(const engine::Component& owner, std::string_view funcName) {
    return Scheduler().IsScheduled(owner, funcName);
}

int ComponentScheduler::RunningRoutines(const engine::Component& owner,
                                        std::string_view routineName) {
    return Scheduler().RunningRoutines(owner, routineName);
}
