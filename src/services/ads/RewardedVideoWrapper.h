#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "services/ads/AdWrapperBase.h"

namespace ads {

// The rewarded placement, with the reward: the network's rewarded notice sets hasRewarded,
// and its closed notice queues AdClosedEvent with the value hasRewarded has at that moment,
// then clears it. A show clears it first, so a reward is paid for the video that earned it
// only. Without a client the manager counts a show as watched to its end.
class RewardedVideoWrapper final : public AdWrapperBase {
public:
    void Create(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network);
    bool TryShow();

    // Network notices (any thread).
    void OnAdRewarded() { hasRewarded_ = true; }
    void OnAdClosed();

    EventDelegate<std::string, bool> AdClosedEvent;

private:
    std::atomic<bool> hasRewarded_{false};
};

}  // namespace ads
