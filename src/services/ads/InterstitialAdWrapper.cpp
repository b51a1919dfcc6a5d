#include "services/ads/InterstitialAdWrapper.h"

#include <utility>

#include "foundation/EventExtensions.h"

namespace ads {

void InterstitialAdWrapper::Create(std::string id, std::shared_ptr<AdQueue> queue,
                                   sdk::AdNetwork* network) {
    if (initialized_) {
        return;
    }
    id_ = std::move(id);
    queue_ = std::move(queue);
    initialized_ = true;
    if (network != nullptr) {
        client_ = network->CreatePlacement(
            id_, sdk::AdFormat::Interstitial,
            {.loaded = [this] { OnAdLoaded(); },
             .loadFailed = [this](const std::string& message) { OnAdLoadFailed(message); },
             .rewarded = nullptr,
             .closed = [this] { OnAdClosed(); }});
    }
}

void InterstitialAdWrapper::Load() {
    if (!initialized_ || client_ == nullptr) {
        return;
    }
    isLoading_ = true;
    client_->Load();
}

bool InterstitialAdWrapper::IsLoaded() const {
    return client_ == nullptr || client_->IsLoaded();
}

bool InterstitialAdWrapper::TryShow() {
    if (client_ == nullptr) {
        OnAdClosed();
        return true;
    }
    return client_->Show();
}

void InterstitialAdWrapper::Queue(std::function<void()> action) {
    if (queue_ == nullptr) {
        return;
    }
    try {
        queue_->Enqueue(std::move(action));
    } catch (const networking::ObjectDisposedError&) {
        // The manager has shut down.
    }
}

void InterstitialAdWrapper::OnAdLoaded() {
    isLoading_ = false;
    Queue([this] { EventExtensions::EventExtensions::Fire(AdLoadSuccessEvent, id_); });
}

void InterstitialAdWrapper::OnAdLoadFailed(const std::string& message) {
    isLoading_ = false;
    Queue(
        [this, message] { EventExtensions::EventExtensions::Fire(AdLoadFailEvent, id_, message); });
}

void InterstitialAdWrapper::OnAdClosed() {
    Queue([this] { EventExtensions::EventExtensions::Fire(AdClosedEvent, id_); });
}

}  // namespace ads
