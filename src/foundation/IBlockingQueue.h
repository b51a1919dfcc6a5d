#pragma once

#include <chrono>
#include <memory>

#include "foundation/ManualResetEvent.h"

namespace networking {

// A first-in-first-out hand-over between threads. "None" is T's default value (an empty
// action, a null pointer): dequeues return it when there is nothing to give.
template <class T>
class IBlockingQueue {
public:
    virtual ~IBlockingQueue() = default;

    virtual void Enqueue(T message) = 0;
    // Blocks until an item arrives or the shutdown handle is set.
    virtual T Dequeue() = 0;
    // As Dequeue(), each wait lasting at most timeout.
    virtual T Dequeue(std::chrono::milliseconds timeout) = 0;
    // The oldest item, or none at once.
    virtual T DequeueNonBlocking() = 0;
    virtual void Close() = 0;
    // All peers share one queue.
    virtual IBlockingQueue& GetForNewPeer() = 0;
    // Blocked consumers give up once handle is set.
    virtual void SetShutdownWaitHandle(std::shared_ptr<ManualResetEvent> handle) = 0;
};

}  // namespace networking
