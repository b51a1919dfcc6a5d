#pragma once

// A thread-safe FIFO for handing work from any number of producer threads to a consumer.
//
// The queue is guarded by one lock that is never held while waiting. Every Enqueue sets an
// auto-reset event after releasing the lock; a blocked consumer waits on that event or on the
// shutdown event, then looks at the queue again. A set that finds no waiter stays set, so an
// item enqueued between a consumer's empty check and its wait is not missed.
//
// Close marks the queue disposed: every later Enqueue or dequeue throws ObjectDisposedError.
// Close does not release a consumer already blocked in Dequeue; the owner sets the shutdown
// handle for that, and must not destroy the queue while a consumer is still inside it.
//
// None is T's default value and cannot be told apart from a default-valued item: the blocking
// forms skip such an item and DequeueNonBlocking returns it as if the queue were empty.

#include <chrono>
#include <concepts>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "foundation/AutoResetEvent.h"
#include "foundation/IBlockingQueue.h"
#include "foundation/ManualResetEvent.h"
#include "foundation/ObjectDisposedError.h"

namespace networking {

template <class T>
concept QueueItem = std::default_initializable<T> && std::movable<T> &&
    (std::equality_comparable<T> || std::constructible_from<bool, const T&>);

template <QueueItem T>
class BlockingQueue final : public IBlockingQueue<T> {
public:
    BlockingQueue() = default;
    BlockingQueue(const BlockingQueue&) = delete;
    BlockingQueue& operator=(const BlockingQueue&) = delete;
    ~BlockingQueue() override { Close(); }

    void Enqueue(T message) override {
        {
            std::lock_guard lock(lock_);
            ThrowIfDisposed();
            queue_.push_back(std::move(message));
        }
        waitHandle_.Set();
    }

    T Dequeue() override { return DequeueWaiting(std::nullopt); }

    T Dequeue(std::chrono::milliseconds timeout) override { return DequeueWaiting(timeout); }

    T DequeueNonBlocking() override {
        std::lock_guard lock(lock_);
        ThrowIfDisposed();
        return TakeLocked();
    }

    void Close() override {
        {
            std::lock_guard lock(lock_);
            disposed_ = true;
        }
        waitHandle_.Reset();
    }

    IBlockingQueue<T>& GetForNewPeer() override { return *this; }

    void SetShutdownWaitHandle(std::shared_ptr<ManualResetEvent> handle) override {
        if (handle == nullptr) {
            throw std::invalid_argument("BlockingQueue: shutdown handle must not be null");
        }
        std::lock_guard lock(lock_);
        shutdownHandle_ = std::move(handle);
    }

private:
    static bool IsNone(const T& item) {
        if constexpr (std::equality_comparable<T>) {
            return item == T{};
        } else {
            return !static_cast<bool>(item);
        }
    }

    void ThrowIfDisposed() const {
        if (disposed_) {
            throw ObjectDisposedError("MessageQueue.waitHandle");
        }
    }

    // Oldest item or none; the lock is held.
    T TakeLocked() {
        if (queue_.empty()) {
            return T{};
        }
        T item = std::move(queue_.front());
        queue_.pop_front();
        return item;
    }

    T DequeueWaiting(std::optional<std::chrono::milliseconds> timeout) {
        {
            std::lock_guard lock(lock_);
            ThrowIfDisposed();
        }
        while (true) {
            std::shared_ptr<ManualResetEvent> shutdown;
            {
                std::lock_guard lock(lock_);
                T item = TakeLocked();
                if (!IsNone(item)) {
                    return item;
                }
                shutdown = shutdownHandle_;
            }
            // Each pass may wait the full timeout again.
            if (WaitHandle::WaitAny({&waitHandle_, shutdown.get()}, timeout) != 0) {
                return T{};  // shut down or timed out
            }
        }
    }

    std::mutex lock_;
    std::deque<T> queue_;
    AutoResetEvent waitHandle_{false};
    std::shared_ptr<ManualResetEvent> shutdownHandle_ = std::make_shared<ManualResetEvent>(false);
    bool disposed_ = false;
};

}  // namespace networking
