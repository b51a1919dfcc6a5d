#pragma once

#include <memory>

namespace sdk {
class HouseAds;
}

namespace app {

// The ads, the channel and the rater of a window run: the desktop's channel SDK and ad network
// (HouseAds) installed for the process, the channel's start hook, the ad manager's network
// (the loader starts the manager on it; a run straight into a race starts it here), its hooks
// to the loader and the menus' thank-you notice, the persistent offer button of the rewarded
// video, the results screen's prize-doubling button hooked to the channel's video 53, and the
// game's rater started with this launch counted. Headless runs make none of this, so they stay
// offline and show no ads. Undone (uninstalled, hooks cleared) on destruction, which must come
// after the engine's.
class AdServices {
public:
    AdServices();
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // With the engine running, before the first scene loads; loaderStarts: the run opens into
    // the loader.
    void Start(bool loaderStarts);
    sdk::HouseAds& channel() { return *channel_; }

private:
    std::unique_ptr<sdk::HouseAds> channel_;
};

}  // namespace app
