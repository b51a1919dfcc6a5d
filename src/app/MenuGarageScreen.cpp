/*
 * Builds the garage overlay under parts.menuNew: a backdrop, a scrolling list of car cells, a mask
 * over the list's upper end and a popup for missing money. A single Roller moves the list; the
 * scroll area, the cells and the focus targets share it. Cells are laid out three to a season, and
 * their pieces go into parallel lists on GaragePane. parts must already hold the season, stage and
 * car screens, topBarRow and garageButton, whose ButtonWithSound is pointed at the new pane. The
 * results are parts.garage and two entries in parts.focusScreens.
 */
#include "app/MenuGarageScreen.h"

#include <algorithm>
#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "menus/CarLock.h"
#include "menus/CarRoster.h"
#include "menus/GarageCarUnlock.h"
#include "menus/GaragePane.h"
#include "menus/ItemShine.h"
#include "menus/MenuArt.h"
#include "menus/Popup.h"
#include "menus/RollerControl.h"
#include "menus/StageSelectPane.h"
#include "vehicle/CarDetails.h"

namespace app {

namespace {

// A cell is smaller than the grid step, which leaves gaps of 20 across and 15 down. The top row
// reaches up to 110 + 85 = 195, just under kListTop, so the mask does not cut it while the list is
// at rest.
constexpr glm::vec2 kCell{380.0f, 170.0f};
constexpr float kColumnSpacing = 400.0f;
constexpr float kRowSpacing = 185.0f;
constexpr float kFirstRowY = 110.0f;
// The list shows from here down; rows above hide under the mask.
constexpr float kListTop = 200.0f;

// A smaller form of the car screen's stat bar, without a name label. It starts at x 10 and ends at
// 160, in the right half of the cell, whose edge is at 190. Only the bar is returned, as the pane
// has no use for the track.
engine::MeshRenderer* MiniBar(engine::GameObject* cell, const std::string& name, float y) {
    MenuKit::LeftAnchoredQuad(name + "Track", cell, {150.0f, 10.0f}, {10.0f, y, 0.2f},
                              engine::Color(1.0f, 1.0f, 1.0f, 0.15f), menus::MenuArt::Bar(),
                              "Unlit/Transparent");
    return MenuKit::LeftAnchoredQuad(name, cell, {150.0f, 10.0f}, {10.0f, y, 0.0f},
                                     MenuKit::kAccent, menus::MenuArt::Bar(), "UI/StatBar");
}

}  // namespace

void MenuGarageScreen::Build(MenuSceneParts& parts) {
    constexpr float kZ = 6.0f;
    // The depths below are relative to this node, so the popup at -20 ends up at -14 as measured
    // from menuNew.
    engine::GameObject* garage = MenuKit::Node("Garage", parts.menuNew, {0.0f, 0.0f, kZ});
    parts.garage = garage;
    auto* pane = garage->AddComponent<menus::GaragePane>();
    pane->seasonSelect = parts.seasonSelect;
    pane->stageSelect = parts.stageSelect;
    pane->carSelect = parts.carSelect;
    // The blocker behind the list takes presses that miss both cells and scroll area, so they do
    // not fall through to the screen below.
    MenuKit::ShadeAndBlock(garage, 1.5f, engine::Color(0.03f, 0.04f, 0.08f, 0.94f));

    engine::GameObject* boxes = MenuKit::FitNode("Boxes", garage);
    pane->boxes = boxes;
    // The mask over the rows scrolled up, with the title on it.
    // Nearer than anything of the list, farther than the top bar.
    engine::GameObject* mask = MenuKit::Node("Mask", boxes, {0.0f, 0.0f, -1.4f});
    // The band is 220 high and centred 110 above kListTop, so it covers y 200 to 420. Its colour
    // matches the garage's shade but is fully opaque, so scrolled rows seem to vanish into the
    // background.
    MenuKit::Quad("MaskBand", mask, {4000.0f, 220.0f}, {0.0f, kListTop + 110.0f, 0.0f},
                  engine::Color(0.03f, 0.04f, 0.08f, 1.0f), nullptr, "Unlit");
    MenuKit::Label("Title", mask, "车库", 40.0f, {0.0f, 238.0f, -0.2f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);

    engine::GameObject* list = MenuKit::Node("List", boxes, {0.0f, 0.0f, 0.0f});
    auto* roller = list->AddComponent<menus::Roller>();
    roller->tf = &list->transform();
    roller->startY = 0.0f;
    // This gives 2 * 185 + 80 = 450. The fifth row rests at 110 - 4 * 185 = -630; with the list
    // 450 higher it stands at -180 and its lower edge at -265. A change to the number of rows or
    // their spacing needs a new look at this value.
    roller->endY = 2.0f * kRowSpacing + 80.0f;
    roller->unitsPerScreen = 720.0f;
    // The area reaches from y 200, the edge of the mask, down to -360. Touch boxes are 2 deep, so
    // front faces lie at z -1 for cells, -0.2 for this area and 0.4 for the blocker: a press tries
    // them in that order.
    engine::GameObject* scrollArea = MenuKit::Node("ScrollArea", boxes, {0.0f, -80.0f, 0.8f});
    MenuKit::TouchArea(scrollArea, {1400.0f, 560.0f});
    scrollArea->AddComponent<menus::RollerControl>()->roller = roller;

    // The garage's not-enough-money popup.
    engine::GameObject* noCash = MenuKit::Node("PopupNoCash", garage, {0.0f, 0.0f, -20.0f});
    auto* noCashPopup = noCash->AddComponent<menus::Popup>();
    MenuKit::ShadeAndBlock(noCash, 1.0f, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    MenuKit::Panel("Box", noCash, {520.0f, 260.0f}, {0.0f, 0.0f, 0.5f});
    MenuKit::Label("Text", noCash, "金币不足", 40.0f, {0.0f, 30.0f, 0.0f});
    // Unlike on the car screen, the button calls the pane and not the popup, so closing goes
    // through GaragePane::CloseNoCash.
    ButtonWithSound* ok = MenuKit::MakeButton("Ok", noCash, "确定", {200.0f, 64.0f},
                                              {0.0f, -70.0f, -0.5f}, pane, "CloseNoCash", true);
    (void)noCashPopup;
    noCash->SetActive(false);
    pane->noCashPopup = noCash;

    std::vector<menus::MenuFocus::Row> rows;
    for (int k = 0; k < menus::GaragePane::kCarCount; ++k) {
        // Integer division and remainder turn the index into a place in the grid. For k = 7 the
        // season is 3 and the item 1, which puts the cell at x 0 and y 110 - 2 * 185 = -260.
        const int season = k / 3 + 1;
        const int item = k % 3;
        const float y = kFirstRowY - kRowSpacing * static_cast<float>(season - 1);
        engine::GameObject* cell =
            MenuKit::Node("GarageCar" + std::to_string(k + 1), list,
                          {kColumnSpacing * static_cast<float>(item - 1), y, 0.0f});
        engine::MeshRenderer* back = MenuKit::Panel("CellBack", cell, kCell, {0.0f, 0.0f, 1.0f});
        auto* shine = back->gameObject().AddComponent<menus::ItemShine>();
        shine->stop = true;
        engine::MeshRenderer* picture = MenuKit::Quad("Picture", cell, {200.0f, 120.0f},
                                                      {-85.0f, 5.0f, 0.5f}, engine::Color::White());
        auto* pictureShine = picture->gameObject().AddComponent<menus::ItemShine>();
        pictureShine->stop = true;
        MenuKit::Label("Name", cell,
                       menus::CarRoster::DisplayName(menus::CarRoster::EnglishName(season, item)),
                       26.0f, {85.0f, 58.0f, 0.0f});
        MenuKit::Label("Season", cell, std::string(menus::StageSelectPane::SeasonClassName(season)),
                       18.0f, {85.0f, 30.0f, 0.0f}, engine::TextAnchor::MiddleCenter,
                       MenuKit::kDim);
        auto* details = cell->AddComponent<vehicle::CarDetails>();
        pane->carDetails.emplace_back(details);
        pane->statSpeed.emplace_back(MiniBar(cell, "Speed", 6.0f));
        pane->statAccel.emplace_back(MiniBar(cell, "Accel", -14.0f));
        pane->statHandling.emplace_back(MiniBar(cell, "Handling", -34.0f));
        pane->pictures.emplace_back(picture);

        // The box is kept because the lock needs the same collider as its tapCollider.
        auto* box = MenuKit::TouchArea(cell, kCell);
        auto* unlock = cell->AddComponent<menus::GarageCarUnlock>();
        unlock->roller = roller;
        // The first car gets no lock, price or padlock.
        if (k > 0) {
            auto* lock = cell->AddComponent<menus::CarLock>();
            lock->isGarage = true;
            lock->tapCollider = box;
            engine::GameObject* padlock = MenuKit::Node("CarLock", cell, {-85.0f, 5.0f, -1.0f});
            MenuKit::Quad("Padlock", padlock, {52.0f, 52.0f}, {0.0f, 0.0f, 0.0f},
                          engine::Color::White(), menus::MenuArt::Padlock());
            engine::GameObject* priceRow = MenuKit::Node("Price", cell, {85.0f, -62.0f, -0.5f});
            engine::TextMesh* need =
                MenuKit::Label("Need", priceRow, "需要", 20.0f, {-60.0f, 0.0f, 0.0f});
            engine::MeshRenderer* coin =
                MenuKit::Quad("Coin", priceRow, {26.0f, 26.0f}, {-24.0f, 0.0f, 0.0f},
                              engine::Color::White(), menus::MenuArt::Coin());
            engine::TextMesh* price =
                MenuKit::Label("PriceValue", priceRow, "0", 22.0f, {-6.0f, 0.0f, 0.0f},
                               engine::TextAnchor::MiddleLeft);
            engine::TextMesh* seasonLocked =
                MenuKit::Label("SeasonLocked", priceRow, "赛季未解锁", 20.0f, {0.0f, 0.0f, -0.1f});
            lock->carLock = padlock;
            lock->needLabel = &need->gameObject();
            lock->goldSprite = &coin->gameObject();
            lock->goldUnlockLabel = price;
            lock->seasonLockLabel = &seasonLocked->gameObject();
            lock->noCashPopup = noCash;
            lock->lockedElements = {shine, pictureShine};
            // As car 0 is left out, this list is one shorter than the others: the lock of car k
            // sits at index k - 1.
            pane->carLock.emplace_back(lock);
        }
        // Each season opens a new focus row. The first pass has item 0, so rows.back() below
        // always has a row to work on.
        if (item == 0) {
            rows.emplace_back();
        }
        // The last value is the scroll offset that goes with the target. Seasons 1 and 2 give 0,
        // as their rows show without scrolling; season 4 gives 2 * 185 = 370, and a list raised
        // that far brings its row from -445 to -75, where season 2 rests.
        rows.back().targets.emplace_back(
            unlock, roller, std::max(0.0f, static_cast<float>(season - 2) * kRowSpacing));
    }

    // The top bar's buttons open the overlays.
    parts.garageButton->GetComponent<ButtonWithSound>()->control = pane;

    menus::MenuFocus::Screen focus;
    focus.root = garage;
    // The top bar goes in first, so season s ends up as focus row s and firstRow 1 starts on the
    // first season's cars.
    focus.rows.push_back(parts.topBarRow);
    focus.rows.insert(focus.rows.end(), rows.begin(), rows.end());
    focus.firstRow = 1;
    parts.focusScreens.push_back(std::move(focus));
    menus::MenuFocus::Screen popup;
    popup.root = noCash;
    // One row with one target, so focus has nowhere else to go within the popup.
    popup.rows = {{{{ok}}}};
    parts.focusScreens.push_back(std::move(popup));
}

}  // namespace app
