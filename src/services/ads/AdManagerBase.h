#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EventDelegate.h"
#include "foundation/EventExtensions.h"
#include "sdk/AdNetwork.h"
#include "services/ads/AdQueue.h"
#include "services/ads/InterstitialAdWrapper.h"
#include "services/ads/RewardedVideoWrapper.h"

namespace ads {

// The reusable half of an ad manager, one per concrete manager T on a persistent object named
// T::kObjectName: owns the entry and in-game interstitials and the rewarded video, keeps them
// loaded, and turns the network's notices into its static events on the main thread.
//
// The wrappers queue every notice on pendingActionQueue; Update empties it without blocking,
// in order, once per frame. Upkeep, on timed calls of the game clock: an interstitial that
// failed to load asks for the in-game one again after 10 s, one that closed after 0.5 s (then
// InterstitialClosedEvent); a video that failed asks again after 10 s, one that closed after
// 2 s (then RewardedVideoClosedEvent with its reward). A placement with an empty id is not
// created and answers as an unloaded one.
template <class T>
class AdManagerBase : public engine::Component {
public:
    static constexpr float secondsToRequestInterstitialOnSuccess = 0.5f;
    static constexpr float secondsToRequestInterstitialOnFail = 10.0f;
    static constexpr float secondsToRequestVideoAdOnSuccess = 2.0f;
    static constexpr float secondsToRequestVideoAdOnFail = 10.0f;

    static inline EventDelegate<> InterstitialClosedEvent;
    static inline EventDelegate<bool> RewardedVideoClosedEvent;
    static inline EventDelegate<> RewardedVideoLoadedEvent;

    // The manager of the running engine, created on first use.
    static T* Instance() {
        if (instance_ == nullptr) {
            engine::GameObject* object = engine::GameObject::Create(T::kObjectName);
            engine::DontDestroyOnLoad(object);
            instance_ = object->AddComponent<T>();
        }
        return instance_.get();
    }
    static T* TryInstance() { return instance_.get(); }

    AdManagerBase() {
        RegisterAction("RequestIngameInterstitial", [this] { RequestIngameInterstitial(); });
        RegisterAction("RequestRewardedVideo", [this] { RequestRewardedVideo(); });
    }
    ~AdManagerBase() override { pendingActionQueue->Close(); }

    // Creates the placements (an empty id is skipped) and loads the entry interstitial and the
    // video when ads are enabled. `network` null: no client, every show completes at once.
    void Init(const std::string& entryId, const std::string& ingameId,
              const std::string& rewardedId, sdk::AdNetwork* network) {
        if (!entryId.empty()) {
            entryInterstitial = std::make_unique<InterstitialAdWrapper>();
            entryInterstitial->Create(entryId, pendingActionQueue, network);
            Subscribe(*entryInterstitial);
        }
        if (!ingameId.empty()) {
            ingameInterstitial = std::make_unique<InterstitialAdWrapper>();
            ingameInterstitial->Create(ingameId, pendingActionQueue, network);
            Subscribe(*ingameInterstitial);
        }
        if (!rewardedId.empty()) {
            rewardedVideo = std::make_unique<RewardedVideoWrapper>();
            rewardedVideo->Create(rewardedId, pendingActionQueue, network);
            rewardedVideo->AdLoadSuccessEvent.Add([this](const std::string&) {
                EventExtensions::EventExtensions::Fire(RewardedVideoLoadedEvent);
            });
            rewardedVideo->AdLoadFailEvent.Add([this](const std::string&, const std::string&) {
                ComponentScheduler::Schedule(*this, "RequestRewardedVideo",
                                             secondsToRequestVideoAdOnFail);
            });
            rewardedVideo->AdClosedEvent.Add(
                [this](const std::string&, bool rewarded) { OnRewardedClosed(rewarded); });
        }
        if (AdsEnabled()) {
            if (entryInterstitial != nullptr) {
                entryInterstitial->Load();
            }
            RequestRewardedVideo();
        }
    }

    void RequestIngameInterstitial() {
        if (ingameInterstitial != nullptr) {
            ingameInterstitial->Load();
        }
    }
    void RequestRewardedVideo() {
        if (rewardedVideo != nullptr) {
            rewardedVideo->Load();
        }
    }
    // The loader is done: the in-game interstitial loads now unless a request is pending.
    void MarkLoaderFinished() {
        if (!ComponentScheduler::IsScheduled(*this, "RequestIngameInterstitial")) {
            RequestIngameInterstitial();
        }
    }

    virtual bool IsEntryInterstitialCached() const {
        return entryInterstitial != nullptr && entryInterstitial->IsLoaded();
    }
    bool IsGameInterstitialCached() const {
        return ingameInterstitial != nullptr && ingameInterstitial->IsLoaded();
    }
    bool IsRewardedVideoCached() const {
        return rewardedVideo != nullptr && rewardedVideo->IsLoaded();
    }
    bool TryShowEntryInterstitial() {
        return entryInterstitial != nullptr && entryInterstitial->TryShow();
    }
    bool TryShowGameInterstitial() {
        return ingameInterstitial != nullptr && ingameInterstitial->TryShow();
    }
    // Without a network client the video counts as watched at once, with its reward.
    bool TryShowRewardedVideo() {
        if (rewardedVideo == nullptr) {
            return false;
        }
        if (!rewardedVideo->HasClient()) {
            rewardedVideo->TryShow();
            OnRewardedClosed(true);
            return true;
        }
        return rewardedVideo->TryShow();
    }

    virtual bool AdsEnabled() const { return true; }
    std::string GetTag() const { return "[" + std::string(T::kObjectName) + "] "; }

    // Runs the network's notices queued so far.
    void Update() override {
        while (std::function<void()> action = pendingActionQueue->DequeueNonBlocking()) {
            action();
        }
    }

    std::unique_ptr<InterstitialAdWrapper> entryInterstitial;
    std::unique_ptr<InterstitialAdWrapper> ingameInterstitial;
    std::unique_ptr<RewardedVideoWrapper> rewardedVideo;
    std::shared_ptr<AdQueue> pendingActionQueue = std::make_shared<AdQueue>();

private:
    void Subscribe(InterstitialAdWrapper& wrapper) {
        wrapper.AdLoadFailEvent.Add([this](const std::string&, const std::string&) {
            ComponentScheduler::Schedule(*this, "RequestIngameInterstitial",
                                         secondsToRequestInterstitialOnFail);
        });
        wrapper.AdClosedEvent.Add([this](const std::string&) {
            ComponentScheduler::Schedule(*this, "RequestIngameInterstitial",
                                         secondsToRequestInterstitialOnSuccess);
            EventExtensions::EventExtensions::Fire(InterstitialClosedEvent);
        });
    }
    void OnRewardedClosed(bool rewarded) {
        ComponentScheduler::Schedule(*this, "RequestRewardedVideo",
                                     secondsToRequestVideoAdOnSuccess);
        EventExtensions::EventExtensions::Fire(RewardedVideoClosedEvent, rewarded);
    }

    static inline engine::Ref<T> instance_;
};

}  // namespace ads
