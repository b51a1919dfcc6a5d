/*
 * Fills the car screen for the chosen season and moves it on and off the screen. SlideIn runs
 * Init, which copies roster stats, names and pictures into each item, and then slides the parts to
 * the positions noted in Awake. The slides out only start the motion; a task scheduled for its end
 * switches the object off. CarSelected asks MenuController for leave to race, writes the race and
 * starts SlideOutToGame, whose delayed GoToGame hands over to the track loading.
 */
#include "menus/CarSelectPaneNew.h"

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/TouchLock.h"
#include "menus/CarLock.h"
#include "menus/CarPictureStudio.h"
#include "menus/CarRoster.h"
#include "menus/Loader.h"
#include "menus/MenuController.h"
#include "menus/MenuMotion.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SeasonSelectPane.h"
#include "menus/SelectMode.h"
#include "menus/StageRaceSetup.h"
#include "menus/StageSelectPane.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarDetails.h"

namespace menus {

CarSelectPaneNew::CarSelectPaneNew() {
    // These are the tasks that SlideOutPanes, SlideOut and SlideOutToGame schedule, in that order.
    RegisterAction("Deactive", [this] { Deactive(); });
    RegisterAction("UnlockWithDeactive", [this] { UnlockWithDeactive(); });
    RegisterAction("GoToGame", [this] { GoToGame(); });
}

// Notes the resting positions from the scene. This has to happen before MoveOutsideScreen or a
// slide changes them, or SlideIn would bring the parts back to a place off the screen.
void CarSelectPaneNew::Awake() {
    instance = this;
    if (carBoxes) {
        carBoxesInitPos_ = carBoxes->transform().localPosition();
    }
    if (upBar) {
        upBarInitPos_ = upBar->transform().localPosition();
    }
}

// Clears the pointer only if it is still this screen's, so a newer screen that has taken over
// stays registered.
void CarSelectPaneNew::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CarSelectPaneNew::Init() {
    if (paneSwipe) {
        paneSwipe->Init();
    }
    // Without a season pane season 1 is shown. A season out of range returns here, leaving the
    // items, the locks and selectedSeasonNum_ as they were; models is dereferenced below without a
    // test, so this check must stay ahead of it.
    const int season =
        SeasonSelectPane::instance != nullptr ? SeasonSelectPane::instance->selectedSeasonNum : 1;
    if (season < 1 || season > CarRoster::kSeasonCount) {
        return;
    }
    selectedSeasonNum_ = season;
    const auto models = StageRaceSetup::SeasonCars(season);
    const std::string shownClass = CarRoster::DisplayClass(CarRoster::EnglishClass(season));
    if (carNameDisplayUpBar) {
        carNameDisplayUpBar->SetText(shownClass);
    }
    // The length of backgroundSprites, capped at three, decides how many items are filled: with
    // two entries the third car's details, bars and labels keep their old content.
    for (size_t i = 0; i < backgroundSprites.size() && i < kCarsPerSeason; ++i) {
        const int item = static_cast<int>(i);
        const CarRoster::Stats stats = CarRoster::StatsFor(season, item);
        const setup::CarModel model = (*models)[i];
        const int skin = career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(
            StageRaceSetup::SkinSlot(season, item))];
        // The details keep the English name, because DisplayName looks up by it; translation
        // happens only where a label is set.
        const std::string name(CarRoster::EnglishName(season, item));
        if (vehicle::CarDetails* details = MenuMotion::At(carDetails, i)) {
            details->model = backgroundSprites[i] ? &backgroundSprites[i]->gameObject() : nullptr;
            details->mat = backgroundSprites[i] ? backgroundSprites[i]->sharedMaterial() : nullptr;
            const vehicle::CarModelData& data = vehicle::CarCatalogue::Get(model);
            for (int s = 0; s < vehicle::CarCatalogue::kSkinCount; ++s) {
                details->skins[static_cast<size_t>(s)] = vehicle::CarCatalogue::MakeSkin(data, s);
            }
            details->carName = name;
            details->speedStat = stats.speedStat;
            details->accelStat = stats.accelStat;
            details->handlingStat = stats.handlingStat;
            details->price = stats.price;
        }
        MenuMotion::SetCutoff(MenuMotion::At(statAccel, i), stats.accelStat);
        MenuMotion::SetCutoff(MenuMotion::At(statSpeed, i), stats.speedStat);
        MenuMotion::SetCutoff(MenuMotion::At(statHandling, i), stats.handlingStat);
        if (engine::TextMesh* label = MenuMotion::At(carNameDisplayBox, i)) {
            label->SetText(CarRoster::DisplayName(name));
        }
        if (engine::TextMesh* label = MenuMotion::At(carClass, i)) {
            label->SetText(shownClass);
        }
        if (engine::RendererComponent* picture = MenuMotion::At(backgroundSprites, i)) {
            picture->material()->SetMainTexture(CarPictureStudio::Picture(model, skin));
        }
    }
    for (const auto& lock : carLocks) {
        if (lock) {
            lock->Init();
        }
    }
}

// Puts both parts off to the right at once, without a slide; only x changes.
void CarSelectPaneNew::MoveOutsideScreen() {
    MenuMotion::SetX(carBoxes.get(), kParkX);
    MenuMotion::SetX(upBar.get(), kParkX);
}

void CarSelectPaneNew::SlideIn() {
    // Filled before the object is switched on, so the cars of an earlier season do not show first.
    Init();
    gameObject().SetActive(true);
    const float moveTime = SeasonSelectPane::moveTime;
    MenuMotion::SlideTo(carBoxes.get(), carBoxesInitPos_, moveTime, engine::EaseType::OutCubic);
    MenuMotion::SlideTo(upBar.get(), upBarInitPos_, moveTime, engine::EaseType::OutCubic);
}

// The way back: the parts leave to the right, and after moveTime UnlockWithDeactive switches the
// screen off and releases the touch lock, so touches held off during the slide work again only
// once it is over.
void CarSelectPaneNew::SlideOut() {
    const float moveTime = SeasonSelectPane::moveTime;
    MenuMotion::SlideX(carBoxes.get(), kBoxesBackX, moveTime, engine::EaseType::InCubic);
    MenuMotion::SlideX(upBar.get(), kParkX, moveTime, engine::EaseType::InCubic);
    ComponentScheduler::Schedule(*this, CS_TASK(CarSelectPaneNew::UnlockWithDeactive), moveTime);
}

void CarSelectPaneNew::UnlockWithDeactive() {
    gameObject().SetActive(false);
    if (TouchLock::instance != nullptr) {
        TouchLock::instance->ToggleLock(false);
    }
}

// The way to the left. Unlike SlideOut it ends in Deactive, which leaves the touch lock as it is.
void CarSelectPaneNew::SlideOutPanes() {
    const float moveTime = SeasonSelectPane::moveTime;
    MenuMotion::SlideX(carBoxes.get(), kBoxesAwayX, moveTime, engine::EaseType::InCubic);
    MenuMotion::SlideX(upBar.get(), kUpBarAwayX, moveTime, engine::EaseType::InCubic);
    ComponentScheduler::Schedule(*this, CS_TASK(CarSelectPaneNew::Deactive), moveTime);
}

void CarSelectPaneNew::Deactive() {
    gameObject().SetActive(false);
}

void CarSelectPaneNew::CarSelected(int n) {
    // Captures n by value, because MenuController may call this after CarSelected has returned.
    // The race is set up before the slide out starts; without a MenuController it runs straight
    // away.
    const auto depart = [this, n] {
        // No video offer while the race loads and runs until its results allow it again.
        if (ads::AdColonyInstantVideo* offer = ads::AdColonyInstantVideo::instance.get()) {
            // The scheduled check is cancelled as well as the flag cleared, so a check already
            // waiting does not run during the race.
            ComponentScheduler::CancelScheduled(*offer,
                                                CS_TASK(ads::AdColonyInstantVideo::CheckVideo));
            offer->SetCanShow(false);
        }
        if (StageSelectPane::instance != nullptr) {
            StageSelectPane::instance->AfterCarSelectSetup(n);
        }
        SlideOutToGame();
    };
    if (MenuController::instance == nullptr) {
        depart();
        return;
    }
    // Called off: the car screen stays, its cars and its back button work again.
    MenuController::instance->StartRaceWhenAllowed(depart, [this] {
        for (const auto& item : items) {
            if (item) {
                item->ResetOnce();
            }
        }
        // Looked up again because this callback may run later, when the controller could be gone.
        if (MenuController::instance != nullptr) {
            MenuController::instance->AddBackHandler(MenuController::BackHandler::CarSelect);
        }
    });
}

void CarSelectPaneNew::SlideOutToGame() {
    const float moveTime = SeasonSelectPane::moveTime;
    SlideOutPanes();
    if (engine::GameObject* bar = gameUpBar.get()) {
        // Starts from the bar's present position and replaces y alone, so the bar leaves straight
        // along that axis.
        glm::vec3 to = bar->transform().localPosition();
        to.y = kGameUpBarAwayY;
        MenuMotion::SlideTo(bar, to, moveTime, engine::EaseType::InCubic);
    }
    if (Loader::instance != nullptr) {
        Loader::instance->CurtainInForRace(moveTime);
    }
    // Twice the slide time: with a moveTime of 0.5 s the screen would be switched off at 0.5 s and
    // GoToGame would follow at 1 s. The object is inactive by then, so the race start depends on
    // the scheduler still running tasks of an inactive object.
    ComponentScheduler::Schedule(*this, CS_TASK(CarSelectPaneNew::GoToGame), 2.0f * moveTime);
}

// The loading planes are shown first, so that they already cover the view when the controller
// continues to the race.
void CarSelectPaneNew::GoToGame() {
    if (Loader::instance != nullptr) {
        Loader::instance->ShowLoadingPlanesAtOnce();
    }
    if (MenuController::instance != nullptr) {
        MenuController::instance->ContinueFromTrackSelect();
    }
}

void CarSelectPaneNew::CloseNoCash() {
    if (popupNoCash) {
        popupNoCash->SetActive(false);
    }
}

}  // namespace menus
