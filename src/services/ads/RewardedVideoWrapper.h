#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "foundation/EventDelegate.h"
#include "sdk/AdNetwork.h"
#include "services/ads/AdQueue.h"

namespace ads {

// The rewarded placement, as InterstitialAdWrapper, with the reward: the network's rewarded
// notice sets hasRewarded, and its closed notice queues AdClosedEvent with the value
// hasRewarded has at that moment, then clears it. A show clears it first, so a reward is
// paid for the video that earned it only.
//
// Without a network client every video counts as loaded; the manager then counts a show as
// watched to its end.
class RewardedVideoWrapper {
public:
    RewardedVideoWrapper() = default;
    RewardedVideoWrapper(const RewardedVideoWrapper&) = delete;
    RewardedVideoWrapper& operator=(const RewardedVideoWrapper&) = delete;

    void Create(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network);
    bool IsInitialized() const { return initialized_; }
    bool IsLoading() const { return initialized_ && isLoading_; }
    bool HasClient() const { return client_ != nullptr; }
    void Load();
    bool IsLoaded() const;
    bool TryShow();
    const std::string& id() const { return id_; }

    // Network notices (any thread).
    void OnAdLoaded();
    void OnAdLoadFailed(const std::string& message);
    void OnAdRewarded() { hasRewarded_ = true; }
    void OnAdClosed();

    EventDelegate<std::string> AdLoadSuccessEvent;
    EventDelegate<std::string, std::string> AdLoadFailEvent;
    EventDelegate<std::string, bool> AdClosedEvent;

private:
    void Queue(std::function<void()> action);

    std::string id_;
    bool initialized_ = false;
    std::atomic<bool> isLoading_{false};
    std::atomic<bool> hasRewarded_{false};
    std::shared_ptr<AdQueue> queue_;
    std::unique_ptr<sdk::AdPlacement> client_;
};

}  // namespace ads
