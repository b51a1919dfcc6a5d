#include "services/ads/RewardedVideoWrapper.h"

#include <utility>

#include "foundation/EventExtensions.h"

namespace ads {

void RewardedVideoWrapper::Create(std::string id, std::shared_ptr<AdQueue> queue,
                                  sdk::AdNetwork* network) {
    if (initialized_) {
        return;
    }
    id_ = std::move(id);
    queue_ = std::move(queue);
    initialized_ = true;
    if (network != nullptr) {
        client_ = network->CreatePlacement(
            id_, sdk::AdFormat::RewardedVideo,
            {.loaded = [this] { OnAdLoaded(); },
             .loadFailed = [this](const std::string& message) { OnAdLoadFailed(message); },
             .rewarded = [this] { OnAdRewarded(); },
             .closed = [this] { OnAdClosed(); }});
    }
}

void RewardedVideoWrapper::Load() {
    if (!initialized_ || client_ == nullptr) {
        return;
    }
    isLoading_ = true;
    client_->Load();
}

bool RewardedVideoWrapper::IsLoaded() const {
    return client_ == nullptr || client_->IsLoaded();
}

bool RewardedVideoWrapper::TryShow() {
    hasRewarded_ = false;
    return client_ == nullptr || client_->Show();
}

void RewardedVideoWrapper::Queue(std::function<void()> action) {
    if (queue_ == nullptr) {
        return;
    }
    try {
        queue_->Enqueue(std::move(action));
    } catch (const networking::ObjectDisposedError&) {
        // The manager has shut down.
    }
}

void RewardedVideoWrapper::OnAdLoaded() {
    isLoading_ = false;
    Queue([this] { EventExtensions::EventExtensions::Fire(AdLoadSuccessEvent, id_); });
}

void RewardedVideoWrapper::OnAdLoadFailed(const std::string& message) {
    isLoading_ = false;
    Queue(
        [this, message] { EventExtensions::EventExtensions::Fire(AdLoadFailEvent, id_, message); });
}

void RewardedVideoWrapper::OnAdClosed() {
    const bool rewarded = hasRewarded_.exchange(false);
    Queue(
        [this, rewarded] { EventExtensions::EventExtensions::Fire(AdClosedEvent, id_, rewarded); });
}

}  // namespace ads
