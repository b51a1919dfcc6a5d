#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/platform/WebRequest.h"

namespace engine {

// What a request shares with the transfer thread: the fixed inputs, the progress the thread
// writes and the main thread reads, and the main thread's wish to stop.
struct Transfer {
    Transfer(std::string address, WebRequestOptions limits)
        : url(std::move(address)), options(std::move(limits)) {}

    const std::string url;
    const WebRequestOptions options;
    std::atomic<std::int64_t> receivedBytes{0};
    std::atomic<std::int64_t> expectedBytes{0};  // 0 while unknown
    std::atomic<bool> cancelled{false};
};

// How a transfer ended, handed from the transfer thread to the main thread.
struct TransferOutcome {
    WebRequestError error = WebRequestError::None;
    std::string errorText;
    long responseCode = 0;
    std::string body;
};

}  // namespace engine
