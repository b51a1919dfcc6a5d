#include "app/AdServices.h"

#include <functional>
#include <utility>

#include "app/OfferButton.h"
#include "engine/core/GameObject.h"
#include "hud/RaceFinishedOverlay.h"
#include "menus/Loader.h"
#include "menus/MainSettings.h"
#include "sdk/HouseAds.h"
#include "sdk/MyAdsManager.h"
#include "sdk/SdkInitHook.h"
#include "services/ads/AdManager.h"
#include "services/parameters/ParameterManager.h"
#include "services/rater/StandardRater.h"

namespace app {

AdServices::AdServices()
    : channel_(std::make_unique<sdk::HouseAds>(
          projectparams::ParameterManager::Instance().Get("apprater_link").value_or(""),
          projectparams::ParameterManager::Instance().GetBool(ads::AdManager::kAdsEnabledKey))) {}

AdServices::~AdServices() {
    hud::RaceFinishedOverlay::rewardedVideo = nullptr;
    ads::AdManager::loaderActive = nullptr;
    ads::AdManager::openThanksPopup = nullptr;
    menus::Loader::adNetwork = nullptr;
    sdk::MyAdsManager::Install(nullptr);
}

void AdServices::Start(bool loaderStarts) {
    sdk::MyAdsManager::Install(channel_.get());
    engine::GameObject* hooks = engine::GameObject::Create("SdkInitHook");
    engine::DontDestroyOnLoad(hooks);
    hooks->AddComponent<sdk::SdkInitHook>();

    // The rater counts this launch; the menus ask it after each race whether to show.
    rater::StandardRater* rating = rater::StandardRater::Instance();
    rating->Init();
    rating->IncrementSessionCount();

    ads::AdManager::loaderActive = [] {
        return menus::Loader::instance != nullptr && menus::Loader::instance->IsShowing();
    };
    ads::AdManager::openThanksPopup = [](int amount) {
        if (menus::MainSettings* menu = menus::MainSettings::instance) {
            menu->OpenThanks(amount);
        }
    };
    // The loader starts the ad manager as it opens; a run straight into a race meets none.
    menus::Loader::adNetwork = channel_.get();
    ads::AdManager* manager = ads::AdManager::Instance();
    if (!loaderStarts) {
        manager->Init(channel_.get());
    }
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
