/*
 * Decides when a placement of the base class may be shown and carries the game across the ad and
 * back. Init hooks three handlers to the base's static events, and those handlers finish what the
 * show methods start: ShowInterstitialAfterDelay parks its continuation in onAdClose for
 * InterstitialClosed, and PlayRewardedVideo parks the volumes and playingVideo for OnVideoClosed.
 * A show that fails is finished on the spot instead.
 */
#include "services/ads/AdManager.h"

#include <utility>

#include "career/Options.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/Device.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/parameters/ParameterManager.h"
#include "setup/Global.h"

namespace ads {

void AdManager::Init(sdk::AdNetwork* network) {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    engine::DontDestroyOnLoad(&gameObject());
    // Switched off, no placement exists: every question answers "not loaded".
    if (AdsEnabled()) {
        AdManagerBase::Init(entryInterstitialId, gameInterstitialId, rewardedVideoId, network);
    }
    // The events are static and outlive this object, so the handlers are registered with `this` as
    // owner, the key by which OnDestroy removes them.
    InterstitialClosedEvent.Add([this] { InterstitialClosed(); }, this);
    RewardedVideoLoadedEvent.Add([this] { OnVideoLoaded(); }, this);
    RewardedVideoClosedEvent.Add([this](bool rewarded) { OnVideoClosed(rewarded); }, this);
}

bool AdManager::AdsEnabled() const {
    return projectparams::ParameterManager::Instance().GetBool(kAdsEnabledKey);
}

bool AdManager::IsEntryInterstitialCached() const {
    return AdsEnabled() && Device::IsConnected() && AdManagerBase::IsEntryInterstitialCached();
}

bool AdManager::TryShowEntry(const std::function<void()>& /*onClose*/) {
    return false;
}

void AdManager::EnteredMenu(std::function<void()> onClose) {
    // The flag is spent here: a race that ended with an ad makes the next return skip it, and the
    // return after that may show one again.
    if (shownInLastGame) {
        shownInLastGame = false;
        if (onClose) {
            onClose();
        }
        return;
    }
    if (AdsEnabled() && Device::IsConnected() && IsGameInterstitialCached()) {
        ShowInterstitialAfterDelay(std::move(onClose));
        return;
    }
    if (onClose) {
        onClose();
    }
}

void AdManager::ShowInterstitialAfterDelay(std::function<void()> onClose) {
    // An unset hook counts as no loader on screen.
    const bool loader = loaderActive && loaderActive();
    if (IsGameInterstitialCached() && (!setup::Global::isTrialRace || loader)) {
        // Copied, not moved: if the show fails, onClose is still needed below, and clearing
        // onAdClose keeps a later close from running it a second time.
        onAdClose = onClose;
        if (TryShowGameInterstitial()) {
            shownInLastGame = true;
            return;
        }
        onAdClose = nullptr;
    }
    if (onClose) {
        onClose();
    }
}

void AdManager::PlayRewardedVideo() {
    if (!AdsEnabled()) {
        return;
    }
    musicVol = career::Options::MusicVolume();
    soundVol = career::Options::SoundVolume();
    career::Options::SetMusicVolume(0.0f);
    career::Options::SetSoundVolume(0.0f);
    engine::Time::SetTimeScale(0.0f);
    // Set before the show: without a network client the closed event fires inside
    // TryShowRewardedVideo, and OnVideoClosed ignores a close while this is false.
    playingVideo = true;
    if (!TryShowRewardedVideo()) {
        // A video that did not start is closed by hand, unpaid, to bring the volumes and the clock
        // back.
        OnVideoClosed(false);
    }
}

void AdManager::InterstitialClosed() {
    // Emptied before the call, so a continuation that leads to another ad can store its own
    // onAdClose without losing it.
    std::function<void()> next = std::move(onAdClose);
    onAdClose = nullptr;
    if (next) {
        next();
    }
}

void AdManager::OnVideoLoaded() {
    if (AdColonyInstantVideo* offer = AdColonyInstantVideo::instance.get()) {
        offer->SetHasAd(true);
    }
}

void AdManager::OnVideoClosed(bool rewarded) {
    // Only the offer button's video pays here, once.
    if (!playingVideo) {
        return;
    }
    playingVideo = false;
    AdColonyInstantVideo* offer = AdColonyInstantVideo::instance.get();
    if (rewarded) {
        if (engine::SceneManager::GetActiveScene().name() == kMenuScene) {
            if (openThanksPopup) {
                openThanksPopup(kReward);
            }
        } else if (offer != nullptr && offer->inGameResultPopup) {
            offer->inGameResultPopup(kReward);
        }
        // The gold is added even when no popup is hooked up.
        setup::Global::ChangeGoldCount(kReward);
    }
    career::Options::SetMusicVolume(musicVol);
    career::Options::SetSoundVolume(soundVol);
    engine::Time::SetTimeScale(1.0f);
    if (offer != nullptr) {
        offer->SetHasAd(false);
        offer->Hide(true);
    }
}

void AdManager::OnDestroy() {
    InterstitialClosedEvent.RemoveOwner(this);
    RewardedVideoLoadedEvent.RemoveOwner(this);
    RewardedVideoClosedEvent.RemoveOwner(this);
}

}  // namespace ads
