/*
 * Lets a thread sleep until one of several flags is set. WaitAny lists a Waiter from its own stack
 * with the handles, Set marks and notifies the listed waiters, and a woken thread takes the signal
 * itself through TryTake. Locks nest only from handle to waiter, never the other way round, which
 * rules out a deadlock between the two.
 */
#include "foundation/WaitHandle.h"

#include <algorithm>

namespace networking {

void WaitHandle::Set() {
    std::lock_guard lock(mutex_);
    set_ = true;
    for (Waiter* waiter : waiters_) {
        // The handle's lock is still held here, so the waiter can't unregister and leave its stack
        // meanwhile.
        std::lock_guard waiterLock(waiter->mutex);
        waiter->woken = true;
        waiter->wake.notify_one();
    }
}

void WaitHandle::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool WaitHandle::WaitOne(std::optional<std::chrono::milliseconds> timeout) {
    return WaitAny({this}, timeout) == 0;
}

bool WaitHandle::TryTake() {
    std::lock_guard lock(mutex_);
    if (!set_) {
        return false;
    }
    if (autoReset_) {
        set_ = false;
    }
    return true;
}

int WaitHandle::WaitAny(std::initializer_list<WaitHandle*> handles,
                        std::optional<std::chrono::milliseconds> timeout) {
    // Fixed once, so wakes that find no signal don't lengthen the wait.
    const auto deadline =
        std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds{0});
    Waiter waiter;
    // Register before the first check, so a Set between the check and the sleep still wakes us.
    for (WaitHandle* h : handles) {
        std::lock_guard lock(h->mutex_);
        h->waiters_.push_back(&waiter);
    }
    int result = kWaitTimeout;
    while (true) {
        int index = 0;
        for (WaitHandle* h : handles) {
            if (h->TryTake()) {
                result = index;
                break;
            }
            ++index;
        }
        if (result != kWaitTimeout) {
            break;
        }
        std::unique_lock lock(waiter.mutex);
        if (timeout) {
            if (!waiter.wake.wait_until(lock, deadline, [&] { return waiter.woken; })) {
                break;
            }
        } else {
            waiter.wake.wait(lock, [&] { return waiter.woken; });
        }
        // Cleared before the handles are checked again: a Set during that check then ends the next
        // sleep at once.
        waiter.woken = false;
    }
    // The handles hold raw pointers to waiter, so they must drop them before it goes out of scope.
    for (WaitHandle* h : handles) {
        std::lock_guard lock(h->mutex_);
        std::erase(h->waiters_, &waiter);
    }
    return result;
}

}  // namespace networking
