#pragma once

#include <memory>

namespace sdk {
class HouseAds;
}

namespace app {

// The ads and the channel of a window run: the desktop's channel SDK and ad network
// (HouseAds) installed for the process, the channel's start hook, the ad manager started on
// it, the persistent offer button of the rewarded video, and the results screen's
// prize-doubling button hooked to the channel's video 53. Headless runs make none of this, so
// they stay offline and show no ads. Undone (uninstalled, hooks cleared) on destruction,
// which must come after the engine's.
class AdServices {
public:
    AdServices();
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // With the engine running, before the first scene loads.
    void Start();
    sdk::HouseAds& channel() { return *channel_; }

private:
    std::unique_ptr<sdk::HouseAds> channel_;
};

}  // namespace app
