/*
 * Runs a coroutine one step at a time and supplies the clock readings its awaiters store.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void Routine::Resume() {
    if (finished()) {
        return;
    }
    // Cleared before resuming, because the next co_await fills it in during resume().
    handle_.promise().wait = RoutineWait{};
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

namespace detail {
int64_t CurrentFrame() {
    return Time::frameCount();
}
double CurrentGameTime() {
    return Time::time();
}
double CurrentRealTime() {
    return Time::realtimeSinceStartup();
}
}  // namespace detail

}  // namespace engine
