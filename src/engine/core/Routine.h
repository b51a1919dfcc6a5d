#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine waits for. The scheduler checks it once per frame, after the
// timed calls, and resumes the routine when it is satisfied.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Routine };
    Kind kind = Kind::None;
    double until = 0.0;                // game or real clock, for the seconds kinds
    int64_t afterFrame = 0;            // for NextFrame: resume in a later frame than this
    std::shared_ptr<const bool> done;  // for Routine: set when the awaited routine ends
};

// A handle to a started routine; another routine can co_await it to wait until it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> done) : done_(std::move(done)) {}
    bool valid() const { return done_ != nullptr; }
    // True once the routine has run its last step or was stopped; an empty handle counts as done.
    bool done() const { return done_ == nullptr || *done_; }
    const std::shared_ptr<bool>& state() const { return done_; }

private:
    std::shared_ptr<bool> done_;
};

// The return type of a waiting routine: a C++20 coroutine that suspends on
// co_await WaitSeconds{s}, WaitRealSeconds{s}, NextFrame{} or a RoutineHandle.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool finished() const { return !handle_ || handle_.done(); }
    RoutineWait& wait() { return handle_.promise().wait; }
    // Runs the routine to its next suspension; rethrows what the routine threw.
    void Resume();

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

namespace detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

template <RoutineWait::Kind K>
struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w.kind = K;
        w.until =
            (K == RoutineWait::Kind::GameSeconds ? CurrentGameTime() : CurrentRealTime()) + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen while the time scale is 0).
struct WaitSeconds : detail::SecondsAwaiter<RoutineWait::Kind::GameSeconds> {
    explicit WaitSeconds(double s) : SecondsAwaiter{s} {}
};
// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds : detail::SecondsAwaiter<RoutineWait::Kind::RealSeconds> {
    explicit WaitRealSeconds(double s) : SecondsAwaiter{s} {}
};
// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::Kind::NextFrame;
        w.afterFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// co_await handle: waits until that routine ends (at once when it already has).
inline auto operator co_await(const RoutineHandle& handle) {
    struct Awaiter {
        std::shared_ptr<bool> done;
        bool await_ready() const noexcept { return done == nullptr || *done; }
        void await_suspend(Routine::Handle h) const noexcept {
            auto& w = h.promise().wait;
            w.kind = RoutineWait::Kind::Routine;
            w.done = done;
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{handle.state()};
}

}  // namespace engine
