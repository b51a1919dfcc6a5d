#pragma once

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/HouseAds.h"
#include "sdk/MyAdsManager.h"
#include "support/ServicesTest.h"

// The ads on the desktop's channel stand-in, in a headless engine: ads switched on by the
// shipped parameters, the network reachable, the game clock at the race's scale. Frames are
// 1/60 s of real time, so real-time waits are counted in frames.
class AdsTest : public ServicesTest {
protected:
    static constexpr int kFps = 60;

    explicit AdsTest(bool adsEnabled = true, std::string reviewUrl = "") {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        ShipParameters({{"ads_enabled", adsEnabled ? "true" : "false"}});
        house = std::make_unique<sdk::HouseAds>(std::move(reviewUrl), adsEnabled);
        sdk::MyAdsManager::Install(house.get());
        engine::Time::SetTimeScale(1.5f);
    }
    ~AdsTest() override { sdk::MyAdsManager::Install(nullptr); }

    // What the SDK's thread has to say reaches the game in the next frame.
    void Pump(int frames = 1) {
        house->Flush();
        RunFrames(frames);
    }
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * kFps + 0.5)); }
    static sdk::HouseAdScreen& screen() { return sdk::HouseAdScreen::Get(); }

    std::unique_ptr<sdk::HouseAds> house;
};
