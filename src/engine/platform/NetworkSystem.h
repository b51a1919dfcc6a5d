#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Transfer.h"

namespace engine {

class TransferWorker;
class WebRequest;

// The platform's network step: runs web requests on a transfer thread and hands their
// answers to the main thread once per frame.
//
// The transfer thread puts each finished answer on a locked list; BeginFrame swaps the list
// out under the lock and, with the lock released, finishes the matching requests and runs
// their callbacks. The frame never waits on the network: the lock is held only to append or
// swap. The thread starts with the first request. Shutting down (engine destruction) stops
// it at once and ends every running request with Aborted, without callbacks: the objects
// they would call are gone by then.
//
// Main thread only, except the hand-over list.
class NetworkSystem final : public EngineSystem {
public:
    NetworkSystem();
    ~NetworkSystem() override;

    // The running engine's network system, added on first use.
    static NetworkSystem& Instance();

    void BeginFrame() override;

    // Starts a request made by WebRequest::Get. An unacceptable address fails at the next
    // hand-over without reaching the network.
    void Start(const std::shared_ptr<WebRequest>& request);
    // Requests started and not yet ended.
    int runningCount() const { return static_cast<int>(running_.size()); }

private:
    friend class WebRequest;

    struct Answer {
        std::shared_ptr<Transfer> transfer;
        TransferOutcome outcome;
    };

    void Post(std::shared_ptr<Transfer> transfer, TransferOutcome outcome);
    // WebRequest::Abort: forgets the request and tells the thread; hands back the system's
    // reference, so the request outlives the call that aborts it.
    std::shared_ptr<WebRequest> Forget(const WebRequest& request);

    std::mutex answersMutex_;
    std::vector<Answer> answers_;
    std::vector<std::shared_ptr<WebRequest>> running_;
    std::unique_ptr<TransferWorker> worker_;
};

}  // namespace engine
