/*
 * Holds the main-thread side of one GET: Get builds the request and hands it to the network
 * system, and the shared Transfer supplies the progress counters. Every ending goes through
 * Finish, where done_ lets only the first one count.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>

#include "engine/platform/NetworkSystem.h"
#include "engine/platform/Transfer.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(Key{}, std::move(url), std::move(options));
    NetworkSystem::Instance().Start(request);
    return request;
}

// transfer_ is built from the members, not the moved-from parameters, so it must stay declared
// after url_ and options_.
WebRequest::WebRequest(Key, std::string url, WebRequestOptions options)
    : url_(std::move(url)),
      options_(std::move(options)),
      transfer_(std::make_shared<Transfer>(url_, options_)) {}

WebRequest::~WebRequest() = default;

float WebRequest::downloadProgress() const {
    if (done_) {
        return 1.0f;
    }
    // Relaxed order is enough, as no other data is read on the strength of these counters.
    const auto expected = transfer_->expectedBytes.load(std::memory_order_relaxed);
    if (expected <= 0) {
        return 0.0f;
    }
    const auto received = transfer_->receivedBytes.load(std::memory_order_relaxed);
    return std::clamp(static_cast<float>(received) / static_cast<float>(expected), 0.0f, 1.0f);
}

void WebRequest::Abort() {
    if (done_) {
        return;
    }
    onDone_ = nullptr;
    // Must precede Finish, which clears system_. Holding the returned pointer keeps this object
    // alive while Finish writes to it.
    const std::shared_ptr<WebRequest> kept = system_ != nullptr ? system_->Forget(*this) : nullptr;
    Finish(TransferOutcome{WebRequestError::Aborted, "the request was aborted", 0, {}});
}

bool WebRequest::Finish(TransferOutcome outcome) {
    if (done_) {
        return false;
    }
    done_ = true;
    system_ = nullptr;
    error_ = outcome.error;
    errorText_ = std::move(outcome.errorText);
    responseCode_ = outcome.responseCode;
    text_ = std::move(outcome.body);
    return true;
}

}  // namespace engine
