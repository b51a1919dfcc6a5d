#pragma once

// A signalled / unsignalled flag that threads can wait on, alone or several at once (WaitAny).
// AutoResetEvent and ManualResetEvent pick what a successful wait does to the signal.
//
// A waiter registers itself with every handle it waits on; Set wakes all registered waiters,
// and each re-checks the handles under their locks. An auto-reset signal is consumed by the
// first waiter to see it, so one Set releases at most one waiter, and a Set that finds no waiter
// stays set for the next wait. The handle's lock is never held while a waiter sleeps.

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <vector>

namespace networking {

class WaitHandle {
public:
    // WaitAny's result when the time ran out.
    static constexpr int kWaitTimeout = -1;

    WaitHandle(const WaitHandle&) = delete;
    WaitHandle& operator=(const WaitHandle&) = delete;
    virtual ~WaitHandle() = default;

    void Set();
    void Reset();

    // Waits until this handle is set (without limit when timeout is nullopt); false on time-out.
    bool WaitOne(std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Waits until one of handles is set and returns its index; the lowest index wins when
    // several are set. kWaitTimeout when timeout ran out first. No handle may be null.
    static int WaitAny(std::initializer_list<WaitHandle*> handles,
                       std::optional<std::chrono::milliseconds> timeout = std::nullopt);

protected:
    WaitHandle(bool autoReset, bool initiallySet) : autoReset_(autoReset), set_(initiallySet) {}

private:
    struct Waiter {
        std::mutex mutex;
        std::condition_variable wake;
        bool woken = false;
    };

    // Takes the signal if it is there (consuming it for an auto-reset handle).
    bool TryTake();

    const bool autoReset_;
    std::mutex mutex_;
    bool set_;
    std::vector<Waiter*> waiters_;
};

}  // namespace networking
