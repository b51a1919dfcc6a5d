#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/BlockingQueue.h"
#include "foundation/ManualResetEvent.h"
#include "sdk/AdNetwork.h"
#include "sdk/ChannelSdk.h"

namespace sdk {

// Stands in on the desktop for what a phone build gets from outside: the publisher's channel
// SDK (its interstitials and rewarded videos by channel ad id, its review query and command,
// its game-services sign-in) and the ad network behind the game's own placements. The ads are
// house ads of our own, about the career's seasons and cars, shown on HouseAdScreen: an
// interstitial closable after 2 s of real time, a rewarded video that pays after a 5 s
// countdown.
//
// Like a real SDK it works on a thread of its own: loading a placement paints its picture
// there, and every callback and notice (loaded, failed, rewarded, closed, signed in) is made
// from that thread, so the game must carry them to its main thread. A placement loads only
// while the device reports a network, as a network's fill would; offline it fails with
// "No internet". Query "310" (may the review prompt show?) answers "1" when a review page is
// known, else "0"; command "907" opens that page through the safe web opener. Sign-in always
// answers signed out: the desktop has no game services.
//
// The calls (everything but the callbacks) are made on the main thread with an engine running.
class HouseAds final : public ChannelSdk, public AdNetwork {
public:
    static constexpr const char* kReviewQuery = "310";
    static constexpr const char* kReviewCommand = "907";
    static constexpr const char* kNoInternet = "No internet";

    // With ads switched off nothing is shown: placements never load, an interstitial closes
    // at once and a video pays nothing.
    HouseAds(std::string reviewUrl, bool adsEnabled);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void ShowInsertAd(int adId, float delaySeconds, Callback closed) override;
    void ShowAVideo(int adId, Callback rewarded) override;
    std::string Query(std::string_view code) override;
    void Command(std::string_view code) override;
    void SignIn(std::function<void(bool signedIn)> answer) override;

    std::unique_ptr<AdPlacement> CreatePlacement(const std::string& unitId, AdFormat format,
                                                 AdListener listener) override;

    // Waits until the SDK's thread has made every callback asked of it so far.
    void Flush();

private:
    class Placement;
    using Jobs = networking::BlockingQueue<std::function<void()>>;

    void Post(std::function<void()> job);
    void Run();
    // The next season a house ad is about.
    int NextSeason() { return nextSeason_.fetch_add(1); }

    std::string reviewUrl_;
    bool adsEnabled_;
    std::atomic<int> nextSeason_{0};
    Jobs jobs_;
    std::shared_ptr<networking::ManualResetEvent> stop_;
    std::thread thread_;
};

}  // namespace sdk
