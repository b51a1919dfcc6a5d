/*
 * Shows an interstitial and passes its close on through the manager's queue, so AdClosedEvent is
 * raised when the queue is emptied, not inside TryShow.
 */
#include "services/ads/InterstitialAdWrapper.h"

#include <utility>

#include "foundation/EventExtensions.h"

namespace ads {

void InterstitialAdWrapper::Create(std::string id, std::shared_ptr<AdQueue> queue,
                                   sdk::AdNetwork* network) {
    // An interstitial earns nothing, hence no rewarded callback.
    Init(std::move(id), std::move(queue), network, sdk::AdFormat::Interstitial, nullptr,
         [this] { OnAdClosed(); });
}

bool InterstitialAdWrapper::TryShow() {
    if (client_ == nullptr) {
        OnAdClosed();
        return true;
    }
    return client_->Show();
}

void InterstitialAdWrapper::OnAdClosed() {
    Queue([this] { EventExtensions::EventExtensions::Fire(AdClosedEvent, id()); });
}

}  // namespace ads
