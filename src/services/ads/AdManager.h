#pragma once

#include <functional>
#include <string>

#include "services/ads/AdManagerBase.h"

namespace ads {

// The game's ad manager: when the interstitials show and what the rewarded video pays.
//
// Returning to the menu (EnteredMenu) shows the in-game interstitial at most every other
// time, only online and only when it is loaded, and never after the tutorial race unless the
// loader's screen is up; the continuation runs when the ad closes, or at once whenever nothing
// is shown, so the way back never waits for an ad that does not come. The entry interstitial
// counts as cached only online, and the loader never gets one shown (TryShowEntry answers
// false).
//
// The offer button's video (PlayRewardedVideo) keeps the option volumes, turns both to 0 and
// stops the game clock while it plays; when it closes the volumes come back, the clock runs
// at scale 1 until the next scene sets its own, and a watched video pays 500 once: in the menu
// scene through the thank-you popup, elsewhere through the offer's in-race popup.
//
// The project parameter kAdsEnabledKey ("ads_enabled") switches all of this off: no
// placement loads and nothing is shown.
class AdManager final : public AdManagerBase<AdManager> {
public:
    static constexpr const char* kObjectName = "AdManager";
    static constexpr const char* kAdsEnabledKey = "ads_enabled";
    static constexpr int kReward = 500;
    static constexpr const char* kMenuScene = "Main";

    // Ad-unit ids of the game's placements.
    static constexpr const char* entryInterstitialId = "house-entry-interstitial";
    static constexpr const char* gameInterstitialId = "house-game-interstitial";
    static constexpr const char* rewardedVideoId = "house-rewarded-video";

    // Hooks of the floors above: whether the loader's screen is up, the thank-you popup of
    // the menu scene (opened with the amount) and the in-race reward popup (the offer button's
    // inGameResultPopup, which also takes the race's touch input away).
    static inline std::function<bool()> loaderActive;
    static inline std::function<void(int amount)> openThanksPopup;

    // Once, by the loader: the placements on `network` (null: no client).
    void Init(sdk::AdNetwork* network);
    bool initialized() const { return initialized_; }
    bool AdsEnabled() const override;

    bool IsEntryInterstitialCached() const override;
    // The loader continues by itself: no entry interstitial is shown.
    bool TryShowEntry(const std::function<void()>& onClose);
    // The way from a race to the menu; onClose continues it.
    void EnteredMenu(std::function<void()> onClose);
    void ShowInterstitialAfterDelay(std::function<void()> onClose);
    // The offer button's video.
    void PlayRewardedVideo();

    void InterstitialClosed();
    void OnVideoLoaded();
    void OnVideoClosed(bool rewarded);

    void OnDestroy() override;

    bool shownInLastGame = false;
    std::function<void()> onAdClose;
    float musicVol = 0.0f;
    float soundVol = 0.0f;
    // A video of the offer button is on screen.
    bool playingVideo = false;

private:
    bool initialized_ = false;
};

}  // namespace ads
