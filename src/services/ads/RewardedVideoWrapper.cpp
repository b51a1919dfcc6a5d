/*
 * Pairs the network's separate rewarded and closed notices into one queued event.
 */
#include "services/ads/RewardedVideoWrapper.h"

#include <utility>

#include "foundation/EventExtensions.h"

namespace ads {

void RewardedVideoWrapper::Create(std::string id, std::shared_ptr<AdQueue> queue,
                                  sdk::AdNetwork* network) {
    Init(
        std::move(id), std::move(queue), network, sdk::AdFormat::RewardedVideo,
        [this] { OnAdRewarded(); }, [this] { OnAdClosed(); });
}

bool RewardedVideoWrapper::TryShow() {
    hasRewarded_ = false;
    // Without a client no closed notice is queued here; the manager raises the close itself.
    return client_ == nullptr || client_->Show();
}

void RewardedVideoWrapper::OnAdClosed() {
    // Read and cleared in one atomic step, then captured by value, so a later show cannot change
    // the result already queued.
    const bool rewarded = hasRewarded_.exchange(false);
    Queue([this, rewarded] {
        EventExtensions::EventExtensions::Fire(AdClosedEvent, id(), rewarded);
    });
}

}  // namespace ads
