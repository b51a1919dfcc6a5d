#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Transfer.h"

typedef void CURLM;

namespace engine {

// The thread that runs every web transfer of a network system, all at once on one libcurl
// multi handle.
//
// Submit hands a transfer over under a lock and wakes the thread (curl_multi_wakeup), which
// then adds it to the multi handle; the thread sleeps in curl_multi_poll until a socket is
// ready, a wake-up comes or a second has passed, so a cancel or a shutdown takes effect at
// once, also while a server stalls. Each transfer ends in one call of the deliver callback on
// this thread, except a cancelled one, which is dropped silently. The destructor stops the
// thread without waiting for running transfers.
//
// Every transfer: http and https only, also across redirects (CURLOPT_PROTOCOLS_STR and
// REDIR_PROTOCOLS_STR), a redirect limit, the whole-request and connect budgets, TLS peer and
// host verification, no signals (CURLOPT_NOSIGNAL: the look-up runs on libcurl's resolver
// thread), the game's user agent, and a body cap checked both against the announced length
// (CURLOPT_MAXFILESIZE_LARGE) and while receiving, so no more than the cap is ever kept.
class TransferWorker {
public:
    using Deliver = std::function<void(std::shared_ptr<Transfer>, TransferOutcome)>;

    explicit TransferWorker(Deliver deliver);
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    void Submit(std::shared_ptr<Transfer> transfer);
    // Makes the thread look at its transfers' cancel flags now.
    void Wake();

    // "circuit-seasons/<version>", sent with every request.
    static const char* UserAgent();

private:
    void Run();

    Deliver deliver_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
