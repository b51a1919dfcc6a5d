#include "app/AdServices.h"

#include <functional>
#include <utility>

#include "app/OfferButton.h"
#include "engine/core/GameObject.h"
#include "hud/RaceFinishedOverlay.h"
#include "sdk/HouseAds.h"
#include "sdk/MyAdsManager.h"
#include "sdk/SdkInitHook.h"
#include "services/ads/AdManager.h"
#include "services/parameters/ParameterManager.h"

namespace app {

AdServices::AdServices()
    : channel_(std::make_unique<sdk::HouseAds>(
          projectparams::ParameterManager::Instance().Get("apprater_link").value_or(""),
          projectparams::ParameterManager::Instance().GetBool(ads::AdManager::kAdsEnabledKey))) {}

AdServices::~AdServices() {
    hud::RaceFinishedOverlay::rewardedVideo = nullptr;
    sdk::MyAdsManager::Install(nullptr);
}

void AdServices::Start() {
    sdk::MyAdsManager::Install(channel_.get());
    engine::GameObject* hooks = engine::GameObject::Create("SdkInitHook");
    engine::DontDestroyOnLoad(hooks);
    hooks->AddComponent<sdk::SdkInitHook>();

    ads::AdManager* manager = ads::AdManager::Instance();
    manager->Init(channel_.get());
    if (!manager->AdsEnabled()) {
        return;
    }
    OfferButton::Build();
    // The prize-doubling button of the results screen plays the channel's video.
    hud::RaceFinishedOverlay::rewardedVideo = [](std::function<void()> onRewarded) {
        sdk::MyAdsManager::ShowAVideo(sdk::MyAdID::Video_53, std::move(onRewarded));
    };
}

}  // namespace app
