/*
 * Fills the garage's cars from the roster and opens the pane. Awake writes names, stats and prices
 * once, while GoToGarage renews on every opening what may have changed since, the paint pictures
 * and the locks, before it calls Open. Both walk the cars by one running index that also picks the
 * entry in the scene's lists.
 */
#include "menus/GaragePane.h"

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "menus/CarLock.h"
#include "menus/CarPictureStudio.h"
#include "menus/CarRoster.h"
#include "menus/MenuMotion.h"
#include "menus/OptionsPane.h"
#include "menus/StageRaceSetup.h"
#include "vehicle/CarDetails.h"

namespace menus {

GaragePane::GaragePane() {
    RegisterAction("GoToGarage", [this] { GoToGarage(); });
    RegisterAction("CloseNoCash", [this] { CloseNoCash(); });
}

void GaragePane::Awake() {
    OverlayPane::Awake();
    instance = this;
    for (int k = 0; k < kCarCount; ++k) {
        // With three cars a season, k = 7 gives season 7 / 3 + 1 = 3 and item 7 % 3 = 1; seasons
        // count from 1, items from 0.
        const int season = k / CarRoster::kCarsPerSeason + 1;
        const int item = k % CarRoster::kCarsPerSeason;
        const CarRoster::Stats stats = CarRoster::StatsFor(season, item);
        const auto i = static_cast<size_t>(k);
        if (vehicle::CarDetails* details = MenuMotion::At(carDetails, i)) {
            details->carName = std::string(CarRoster::EnglishName(season, item));
            details->speedStat = stats.speedStat;
            details->accelStat = stats.accelStat;
            details->handlingStat = stats.handlingStat;
            details->price = stats.price;
        }
        MenuMotion::SetCutoff(MenuMotion::At(statAccel, i), stats.accelStat);
        MenuMotion::SetCutoff(MenuMotion::At(statSpeed, i), stats.speedStat);
        MenuMotion::SetCutoff(MenuMotion::At(statHandling, i), stats.handlingStat);
    }
}

void GaragePane::OnDestroy() {
    // Cleared only by the pane it points to, so a late destroy cannot wipe a newer pane's entry.
    if (instance == this) {
        instance = nullptr;
    }
}

void GaragePane::GoToGarage() {
    // A second call on an open garage changes nothing.
    if (gameObject().activeSelf()) {
        return;
    }
    CloseNoCash();
    // Each car in the paint the player last chose for it.
    for (int k = 0; k < kCarCount; ++k) {
        const int season = k / CarRoster::kCarsPerSeason + 1;
        const int item = k % CarRoster::kCarsPerSeason;
        if (engine::RendererComponent* picture = MenuMotion::At(pictures, static_cast<size_t>(k))) {
            const auto models = StageRaceSetup::SeasonCars(season);
            const int skin = career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(
                StageRaceSetup::SkinSlot(season, item))];
            picture->material()->SetMainTexture(
                CarPictureStudio::Picture((*models)[static_cast<size_t>(item)], skin));
        }
    }
    for (size_t i = 0; i < carLock.size(); ++i) {
        if (CarLock* lock = carLock[i].get()) {
            // The first car has no lock, so lock 0 belongs to car 2 and lock 13 to car 15. The
            // number is set before Init runs.
            lock->carNum = static_cast<int>(i) + 2;
            lock->Init();
        }
    }
    // The callback captures nothing and looks up the options pane when it runs, so it copes with a
    // pane gone by then.
    Open(options.get(), [] {
        if (OptionsPane::instance != nullptr) {
            OptionsPane::instance->SlideOutFromUpBar();
        }
    });
}

void GaragePane::Back() {
    if (noCashPopup && noCashPopup->activeSelf()) {
        CloseNoCash();
        return;
    }
    OverlayPane::Back();
}

void GaragePane::SlideOutToRight() {
    SlideBoxesOut(kSlideOutToRightX);
}

void GaragePane::CloseNoCash() {
    if (noCashPopup) {
        noCashPopup->SetActive(false);
    }
}

}  // namespace menus
