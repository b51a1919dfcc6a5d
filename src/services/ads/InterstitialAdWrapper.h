#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "foundation/EventDelegate.h"
#include "sdk/AdNetwork.h"
#include "services/ads/AdQueue.h"

namespace ads {

// One interstitial placement over the ad network's client. The network's notices may come on
// any thread: the wrapper never raises its events from them, it queues a callable that raises
// the event on the manager's queue, which the main thread empties.
//
// Without a network client every ad counts as loaded and a show completes at once: its closed
// notice is queued immediately, so every flow runs to its end.
class InterstitialAdWrapper {
public:
    InterstitialAdWrapper() = default;
    InterstitialAdWrapper(const InterstitialAdWrapper&) = delete;
    InterstitialAdWrapper& operator=(const InterstitialAdWrapper&) = delete;

    // First call only; later calls are ignored. `network` may be null.
    void Create(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network);
    bool IsInitialized() const { return initialized_; }
    bool IsLoading() const { return initialized_ && isLoading_; }
    void Load();
    bool IsLoaded() const;
    // Shows the ready ad; whether it was shown.
    bool TryShow();
    const std::string& id() const { return id_; }

    // Network notices (any thread).
    void OnAdLoaded();
    void OnAdLoadFailed(const std::string& message);
    void OnAdClosed();

    EventDelegate<std::string> AdLoadSuccessEvent;
    EventDelegate<std::string, std::string> AdLoadFailEvent;
    EventDelegate<std::string> AdClosedEvent;

private:
    void Queue(std::function<void()> action);

    std::string id_;
    bool initialized_ = false;
    std::atomic<bool> isLoading_{false};
    std::shared_ptr<AdQueue> queue_;
    std::unique_ptr<sdk::AdPlacement> client_;
};

}  // namespace ads
