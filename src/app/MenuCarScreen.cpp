/*
 * Builds the car selection screen under parts.menuNew and connects its components to one another.
 * The loop makes one card at a time and appends its pieces to parallel lists on the pane and the
 * strip, so one index means the same car in each list. The pane, the swipe strip, the locks and
 * the selectable items then reach each other through those pointers. parts must already hold
 * menuNew, gameUpBar and topBarRow; the results go back as parts.carSelect and two entries in
 * parts.focusScreens. MenuGarageScreen reads parts.carSelect, so this build has to come first.
 */
#include "app/MenuCarScreen.h"

#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "menus/CarLock.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/ItemShine.h"
#include "menus/MenuArt.h"
#include "menus/PaneSwipeNew.h"
#include "menus/Popup.h"
#include "menus/SelectMode.h"
#include "vehicle/CarDetails.h"

namespace app {

namespace {

// The loop index 0 to 2 serves as panel number and list index, while object names and carNum run
// from 1 to 3.
constexpr int kCars = 3;
constexpr glm::vec2 kCard{450.0f, 500.0f};

// A stat bar of the card: its name, the track and the bar the stat shader cuts.
engine::MeshRenderer* StatBar(engine::GameObject* card, const std::string& name,
                              const std::string& text, float y) {
    // The three pieces share y and are placed by their left edges: the name starts at x -180, both
    // quads at -90 and end at 170, inside the card's half width of 225. The track lies 0.2 farther
    // back so that the bar draws over it.
    MenuKit::Label(name + "Name", card, text, 22.0f, {-180.0f, y, 0.0f},
                   engine::TextAnchor::MiddleLeft, MenuKit::kDim);
    MenuKit::LeftAnchoredQuad(name + "Track", card, {260.0f, 18.0f}, {-90.0f, y, 0.2f},
                              engine::Color(1.0f, 1.0f, 1.0f, 0.15f), menus::MenuArt::Bar(),
                              "Unlit/Transparent");
    return MenuKit::LeftAnchoredQuad(name, card, {260.0f, 18.0f}, {-90.0f, y, 0.0f},
                                     MenuKit::kAccent, menus::MenuArt::Bar(), "UI/StatBar");
}

}  // namespace

// Positions are relative to the parent node, and a smaller z is nearer to the viewer, both for
// drawing and for presses.
void MenuCarScreen::Build(MenuSceneParts& parts) {
    engine::GameObject* screen =
        MenuKit::Node("CarSelect", parts.menuNew, {0.0f, 0.0f, MenuSceneParts::kScreenZ});
    parts.carSelect = screen;
    auto* pane = screen->AddComponent<menus::CarSelectPaneNew>();
    pane->gameUpBar = parts.gameUpBar;

    // What the screen shows, shrunk on a screen narrower than 16:9.
    engine::GameObject* fit = MenuKit::FitNode("Fit", screen);
    engine::GameObject* upBar = MenuKit::Node("UpBarCars", fit, {0.0f, 238.0f, -2.0f});
    MenuKit::Panel("CarsBarBG", upBar, {560.0f, 70.0f}, {0.0f, 0.0f, 1.0f});
    pane->carNameDisplayUpBar =
        MenuKit::Label("ClassName", upBar, "", 34.0f, {0.0f, 0.0f, 0.0f},
                       engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    pane->upBar = upBar;

    engine::GameObject* stripObject = MenuKit::Node("CarBoxes", fit, {0.0f, -40.0f, 0.0f});
    // Behind the items, so a press on an item reaches the item.
    MenuKit::TouchArea(stripObject, {2600.0f, 520.0f})->SetCenter({0.0f, 0.0f, 1.5f});
    auto* strip = stripObject->AddComponent<menus::PaneSwipeNew>();
    strip->currScreen = menus::PaneSwipeNew::CurrScreen::CarSelect;
    strip->xPosVal = 554.0f;
    pane->paneSwipe = strip;
    pane->carBoxes = stripObject;

    // The popup of a car too dear for the money.
    engine::GameObject* noCash = MenuKit::Node(
        "PopupNoCash", screen, {0.0f, 0.0f, MenuSceneParts::kPopupZ - MenuSceneParts::kScreenZ});
    // The popup hangs under the screen and not under Fit, so its shade is not shrunk on a narrow
    // screen. Taking kScreenZ off its z cancels the parent's offset, which leaves it at kPopupZ as
    // measured from menuNew.
    auto* noCashPopup = noCash->AddComponent<menus::Popup>();
    MenuKit::ShadeAndBlock(noCash, 1.0f, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    MenuKit::Panel("Box", noCash, {520.0f, 260.0f}, {0.0f, 0.0f, 0.5f});
    MenuKit::Quad("Coin", noCash, {60.0f, 60.0f}, {0.0f, 70.0f, 0.0f}, engine::Color::White(),
                  menus::MenuArt::Coin());
    MenuKit::Label("Text", noCash, "金币不足", 40.0f, {0.0f, 5.0f, 0.0f});
    // The button finds its action by the string "Hide" on the popup; the compiler does not check
    // that name, so a rename has to be made here too.
    ButtonWithSound* ok = MenuKit::MakeButton("Ok", noCash, "确定", {200.0f, 64.0f},
                                              {0.0f, -80.0f, -0.5f}, noCashPopup, "Hide", true);
    // Starts hidden; the three locks below share this one popup.
    noCash->SetActive(false);
    pane->popupNoCash = noCash;

    menus::MenuFocus::Row cars;
    for (int i = 0; i < kCars; ++i) {
        const std::string n = std::to_string(i + 1);
        // No position is given, so the cards start on the same spot and this function never
        // spreads them out.
        engine::GameObject* card = MenuKit::Node("Car" + n, stripObject);
        engine::MeshRenderer* back =
            MenuKit::Panel("CardBack", card, kCard, {0.0f, 0.0f, 1.0f}, MenuKit::kPanel,
                           MenuKit::kPanelTop, "UI/Shine");
        // MenuKit::Quad makes a new material for each renderer, so this value parks the sweep of
        // this card alone.
        back->material()->SetFloat("_Progress", menus::ItemShine::kSweepParked);
        auto* shine = back->gameObject().AddComponent<menus::ItemShine>();
        shine->stop = true;
        shine->parentObj = screen;
        engine::MeshRenderer* picture = MenuKit::Quad("Picture", card, {400.0f, 240.0f},
                                                      {0.0f, 110.0f, 0.5f}, engine::Color::White());
        auto* pictureShine = picture->gameObject().AddComponent<menus::ItemShine>();
        pictureShine->stop = true;
        pictureShine->parentObj = screen;
        engine::TextMesh* name = MenuKit::Label("CarName", card, "", 38.0f, {0.0f, -22.0f, 0.0f});
        engine::TextMesh* carClass =
            MenuKit::Label("CarClass", card, "", 22.0f, {0.0f, -58.0f, 0.0f},
                           engine::TextAnchor::MiddleCenter, MenuKit::kDim);
        // The bars stand 30 apart and are 18 high, which leaves 12 between them.
        engine::MeshRenderer* speed = StatBar(card, "Speed", "速度", -92.0f);
        engine::MeshRenderer* accel = StatBar(card, "Accel", "加速", -122.0f);
        engine::MeshRenderer* handling = StatBar(card, "Handling", "操控", -152.0f);

        auto* lock = card->AddComponent<menus::CarLock>();
        lock->carNum = i + 1;
        engine::GameObject* padlock = MenuKit::Node("CarLock", card, {0.0f, 110.0f, -1.0f});
        MenuKit::Panel("LockBack", padlock, {240.0f, 150.0f}, {0.0f, 0.0f, 0.3f},
                       engine::Color(0.05f, 0.06f, 0.1f, 0.85f),
                       engine::Color(0.1f, 0.12f, 0.18f, 0.85f));
        MenuKit::Quad("Padlock", padlock, {60.0f, 60.0f}, {0.0f, 32.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Padlock());
        // The price line and the season text lie on the same line and overlap in the middle, so
        // they are alternatives; the lock gets them as separate objects to switch between.
        engine::TextMesh* need =
            MenuKit::Label("Need", padlock, "需要", 26.0f, {-70.0f, -30.0f, 0.0f});
        engine::MeshRenderer* coin =
            MenuKit::Quad("Coin", padlock, {34.0f, 34.0f}, {-22.0f, -30.0f, 0.0f},
                          engine::Color::White(), menus::MenuArt::Coin());
        engine::TextMesh* price = MenuKit::Label("Price", padlock, "0", 28.0f, {0.0f, -30.0f, 0.0f},
                                                 engine::TextAnchor::MiddleLeft);
        engine::TextMesh* seasonLocked =
            MenuKit::Label("SeasonLocked", padlock, "赛季未解锁", 26.0f, {0.0f, -30.0f, -0.1f});
        lock->carLock = padlock;
        lock->needLabel = &need->gameObject();
        lock->goldSprite = &coin->gameObject();
        lock->goldUnlockLabel = price;
        lock->seasonLockLabel = &seasonLocked->gameObject();
        lock->noCashPopup = noCash;
        lock->lockedElements = {shine, pictureShine};

        // Both button faces take the same place and depth, with the label 0.5 nearer so that it
        // reads over either one.
        engine::MeshRenderer* lockedFace =
            MenuKit::Panel("SelectLocked", card, {260.0f, 60.0f}, {0.0f, -208.0f, 0.0f},
                           engine::Color(0.3f, 0.32f, 0.36f), engine::Color(0.45f, 0.47f, 0.5f));
        engine::MeshRenderer* openFace =
            MenuKit::Panel("SelectOpen", card, {260.0f, 60.0f}, {0.0f, -208.0f, 0.0f},
                           MenuKit::kAccent, MenuKit::kAccentTop);
        lock->selectButtonLockedBG = &lockedFace->gameObject();
        lock->selectButtonUnlockedBG = &openFace->gameObject();
        lock->selectButtonLabel =
            MenuKit::Label("SelectLabel", card, "选择", 30.0f, {0.0f, -208.0f, -0.5f});

        auto* details = card->AddComponent<vehicle::CarDetails>();
        // The card's box is 2 deep and spans z -1 to 1, while the strip's spans 0.5 to 2.5. A
        // press on a card therefore meets the card first, and the strip catches those beside the
        // cards.
        MenuKit::TouchArea(card, kCard);
        auto* item = card->AddComponent<menus::SelectMode>();
        item->control = strip;
        item->panelNum = i;
        item->currScreen = menus::SelectMode::CurrScreen::CarSelect;
        // These are the same two shine components the lock holds in lockedElements, so a change to
        // how either class drives them affects the other.
        item->itemShine = {shine, pictureShine};

        strip->panes.emplace_back(&card->transform());
        // Despite the list's name, it takes the car pictures and not the CardBack panels.
        pane->backgroundSprites.emplace_back(picture);
        pane->carDetails.emplace_back(details);
        pane->carNameDisplayBox.emplace_back(name);
        pane->carClass.emplace_back(carClass);
        pane->statSpeed.emplace_back(speed);
        pane->statAccel.emplace_back(accel);
        pane->statHandling.emplace_back(handling);
        pane->carLocks.emplace_back(lock);
        pane->items.emplace_back(item);
        // The last value is the card's index in strip->panes, the same number as panelNum.
        cars.targets.push_back({item, strip, i});
    }
    // Has to follow the loop, because before it the strip has no panes.
    strip->Init();

    menus::MenuFocus::Screen focus;
    focus.root = screen;
    // Row 0 is a copy of the top bar's row, so buttons added to parts.topBarRow later would not
    // show up here. firstRow 1 makes the cards the starting row.
    focus.rows = {parts.topBarRow, cars};
    focus.firstRow = 1;
    parts.focusScreens.push_back(std::move(focus));
    menus::MenuFocus::Screen popup;
    popup.root = noCash;
    // The popup is a focus screen of its own, with one row holding one target, the confirm button.
    popup.rows = {{{{ok}}}};
    parts.focusScreens.push_back(std::move(popup));
}

}  // namespace app
