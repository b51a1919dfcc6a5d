/*
 * Ties one ad unit to the network's placement and moves its notices to the manager's queue. Init
 * creates the client, Load starts a request, and the two notice handlers clear isLoading_ at once
 * but leave the event to the queued callable.
 */
#include "services/ads/AdWrapperBase.h"

#include <utility>

#include "foundation/EventExtensions.h"

namespace ads {

void AdWrapperBase::Init(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network,
                         sdk::AdFormat format, std::function<void()> rewarded,
                         std::function<void()> closed) {
    if (initialized_) {
        return;
    }
    id_ = std::move(id);
    queue_ = std::move(queue);
    initialized_ = true;
    if (network != nullptr) {
        // The callbacks capture `this`, so the wrapper has to stay at its address while client_
        // can still call them.
        client_ = network->CreatePlacement(
            id_, format,
            {.loaded = [this] { OnAdLoaded(); },
             .loadFailed = [this](const std::string& message) { OnAdLoadFailed(message); },
             .rewarded = std::move(rewarded),
             .closed = std::move(closed)});
    }
}

void AdWrapperBase::Load() {
    if (!initialized_ || client_ == nullptr) {
        return;
    }
    // Set before the request, since a notice arriving during Load would otherwise be overwritten
    // and leave the flag stuck at true.
    isLoading_ = true;
    client_->Load();
}

bool AdWrapperBase::IsLoaded() const {
    return client_ == nullptr || client_->IsLoaded();
}

void AdWrapperBase::Queue(std::function<void()> action) {
    if (queue_ == nullptr) {
        return;
    }
    try {
        queue_->Enqueue(std::move(action));
    } catch (const networking::ObjectDisposedError&) {
        // The manager has shut down.
    }
}

void AdWrapperBase::OnAdLoaded() {
    isLoading_ = false;
    Queue([this] { EventExtensions::EventExtensions::Fire(AdLoadSuccessEvent, id_); });
}

void AdWrapperBase::OnAdLoadFailed(const std::string& message) {
    isLoading_ = false;
    // The message is captured by value because the callable runs after this reference may have
    // ended.
    Queue(
        [this, message] { EventExtensions::EventExtensions::Fire(AdLoadFailEvent, id_, message); });
}

}  // namespace ads
