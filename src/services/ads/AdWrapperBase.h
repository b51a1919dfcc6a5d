#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "foundation/EventDelegate.h"
#include "sdk/AdNetwork.h"
#include "services/ads/AdQueue.h"

namespace ads {

// What the two kinds of placement share: the ad unit's id, the network client's placement,
// loading and the loaded or failed notices. The network's notices may come on any thread: a
// wrapper never raises its events from them, it queues a callable that raises the event on the
// manager's queue, which the main thread empties.
//
// Without a network client every ad counts as loaded.
class AdWrapperBase {
public:
    AdWrapperBase(const AdWrapperBase&) = delete;
    AdWrapperBase& operator=(const AdWrapperBase&) = delete;

    bool IsInitialized() const { return initialized_; }
    bool IsLoading() const { return initialized_ && isLoading_; }
    bool HasClient() const { return client_ != nullptr; }
    void Load();
    bool IsLoaded() const;
    const std::string& id() const { return id_; }

    // Network notices (any thread).
    void OnAdLoaded();
    void OnAdLoadFailed(const std::string& message);

    EventDelegate<std::string> AdLoadSuccessEvent;
    EventDelegate<std::string, std::string> AdLoadFailEvent;

protected:
    AdWrapperBase() = default;
    ~AdWrapperBase() = default;

    // First call only; later calls are ignored. `network` may be null.
    void Init(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network,
              sdk::AdFormat format, std::function<void()> rewarded, std::function<void()> closed);
    void Queue(std::function<void()> action);

    std::unique_ptr<sdk::AdPlacement> client_;

private:
    std::string id_;
    bool initialized_ = false;
    std::atomic<bool> isLoading_{false};
    std::shared_ptr<AdQueue> queue_;
};

}  // namespace ads
