#pragma once

#include <memory>
#include <string>

#include "services/ads/AdWrapperBase.h"

namespace ads {

// One interstitial placement over the ad network's client. Without a client a show completes
// at once: its closed notice is queued immediately, so every flow runs to its end.
class InterstitialAdWrapper final : public AdWrapperBase {
public:
    // First call only; later calls are ignored. `network` may be null.
    void Create(std::string id, std::shared_ptr<AdQueue> queue, sdk::AdNetwork* network);
    // Shows the ready ad; whether it was shown.
    bool TryShow();
    // Network notice (any thread).
    void OnAdClosed();

    EventDelegate<std::string> AdClosedEvent;
};

}  // namespace ads
