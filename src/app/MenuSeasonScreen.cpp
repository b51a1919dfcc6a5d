/*
 * Builds the season screen: a bar of tabs above a swipe strip with one card per season. A single
 * loop makes the tab, the card and the lock of a season together, so that the tab index, the
 * strip's pane index and the focus index stay the same number. The strip moves the cards and the
 * marker, SeasonLock holds the parts that differ between locked and open, and SelectMode takes the
 * press on a card. The top bar must have been built before, as its objects and focus row are used
 * here.
 */
#include "app/MenuSeasonScreen.h"

#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "menus/CarPictureStudio.h"
#include "menus/ItemShine.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SeasonLock.h"
#include "menus/SeasonSelectPane.h"
#include "menus/SelectMode.h"
#include "menus/SetSwipeAtPos.h"
#include "menus/StageRaceSetup.h"
#include "menus/StageSelectPane.h"

namespace app {

namespace {

// Tab positions, cards and focus targets follow from this count, but kSeasonTabsX has to be
// adapted by hand.
constexpr int kSeasons = 5;
constexpr float kSeasonTabSpacing = 130.0f;
// The x of the first tab, chosen to centre the row: five tabs 130 apart span 520, so they start at
// -260 and the third is at 0.
constexpr float kSeasonTabsX = -260.0f;
constexpr glm::vec2 kSeasonCard{430.0f, 470.0f};

// A card's price while locked: cups or money.
void PriceLine(engine::GameObject* parent, const std::string& name, float y,
               std::shared_ptr<engine::Texture> icon, engine::TextMesh*& label) {
    // The icon's right edge is at -54 + 19 = -35, and the number starts at -26, so it can grow to
    // the right without touching the icon.
    MenuKit::Quad(name + "Icon", parent, {38.0f, 38.0f}, {-54.0f, y, 0.0f}, engine::Color::White(),
                  std::move(icon));
    // The label is handed back through the reference, because SeasonLock needs it to put the real
    // price in place of "0".
    label =
        MenuKit::Label(name, parent, "0", 30.0f, {-26.0f, y, 0.0f}, engine::TextAnchor::MiddleLeft);
}

}  // namespace

void MenuSeasonScreen::Build(MenuSceneParts& parts) {
    engine::GameObject* screen =
        MenuKit::Node("SeasonSelect", parts.menuNew, {0.0f, 0.0f, MenuSceneParts::kScreenZ});
    parts.seasonSelect = screen;
    auto* pane = screen->AddComponent<menus::SeasonSelectPane>();
    pane->gameUpBar = parts.gameUpBar;
    pane->backButton = parts.backButton;

    // The season top bar: a tab per season with its cup, padlock and new sign, and the marker
    // under the season shown.
    // What the screen shows, shrunk on a screen narrower than 16:9.
    engine::GameObject* fit = MenuKit::FitNode("Fit", screen);
    // The bar's lower edge is at 238 - 35 = 203 and the cards' top edge at -34 + 235 = 201, so
    // they just clear each other. Changing either height or position needs the other checked.
    engine::GameObject* upBar = MenuKit::Node("UpBarSeasons", fit, {0.0f, 238.0f, -2.0f});
    pane->upBarSeasons = upBar;
    engine::MeshRenderer* barBack =
        MenuKit::Panel("SeasonsBarBG", upBar, {700.0f, 70.0f}, {0.0f, 0.0f, 1.0f});
    pane->seasonsBarBG = &barBack->gameObject();
    engine::MeshRenderer* flag = MenuKit::Quad("Flag", upBar, {52.0f, 52.0f}, {-385.0f, 4.0f, 0.0f},
                                               engine::Color::White(), menus::MenuArt::Flag());
    pane->flag = &flag->gameObject();
    // Back to the title (the top bar's back button serves the stage and car screens).
    ButtonWithSound* home =
        MenuKit::IconButton("Home", upBar, menus::MenuArt::BackArrow(), {-465.0f, 0.0f, -1.0f},
                            parts.controller, "Back", 56.0f);

    engine::GameObject* stripObject = MenuKit::Node("SeasonStrip", fit, {0.0f, -34.0f, 0.0f});
    // Behind the items, so a press on an item reaches the item.
    MenuKit::TouchArea(stripObject, {2600.0f, 500.0f})->SetCenter({0.0f, 0.0f, 1.5f});
    auto* strip = stripObject->AddComponent<menus::PaneSwipeNew>();
    strip->currScreen = menus::PaneSwipeNew::CurrScreen::SeasonSelect;
    // The distance from one pane to the next: with cards 430 wide, 554 leaves 124 between
    // neighbours.
    strip->xPosVal = 554.0f;
    pane->swipeControl = strip;

    // The mesh is one unit wide and gets its real width from the x scale below, here one tab
    // spacing.
    engine::MeshRenderer* marker = MenuKit::Quad("SeasonMarker", upBar, {1.0f, 6.0f},
                                                 {kSeasonTabsX, -30.0f, -0.5f}, MenuKit::kAccent);
    marker->transform().SetLocalScale({kSeasonTabSpacing, 1.0f, 1.0f});
    strip->movingOverlay = &marker->gameObject();
    // The offset and distance repeat the tabs' origin and spacing so the marker lines up with
    // them: pane 0 at -260, pane 2 at -260 + 2 * 130 = 0.
    strip->movingOverlayOffset = kSeasonTabsX;
    strip->movingOverlayDistance = kSeasonTabSpacing;
    pane->movingOverlay = &marker->gameObject();

    menus::MenuFocus::Row cards;
    for (int i = 0; i < kSeasons; ++i) {
        // Two countings run side by side: the season number from 1 for names, colours and locks,
        // and i from 0 for positions in the strip.
        const int season = i + 1;
        const std::string n = std::to_string(season);

        // The tab.
        engine::GameObject* tab =
            MenuKit::Node("SeasonTab" + n, upBar,
                          {kSeasonTabsX + kSeasonTabSpacing * static_cast<float>(i), 0.0f, -1.0f});
        MenuKit::Label("TabLabel", tab, "S" + n, 26.0f, {-14.0f, 2.0f, 0.0f});
        MenuKit::TouchArea(tab, {kSeasonTabSpacing - 10.0f, 64.0f});
        auto* jump = tab->AddComponent<menus::SetSwipeAtPos>();
        // This index refers to strip->panes, which is filled in the same loop order; reordering
        // one without the other would send tabs to the wrong card.
        jump->positionIndex = i;
        jump->control = strip;
        // Cup and padlock share one place on the tab, the padlock slightly nearer the camera. Both
        // go to SeasonLock below.
        engine::MeshRenderer* tabCup =
            MenuKit::Quad("TabCup", tab, {28.0f, 28.0f}, {26.0f, 2.0f, 0.0f},
                          engine::Color::White(), menus::MenuArt::Cup(3));
        engine::MeshRenderer* tabLock =
            MenuKit::Quad("TabLock", tab, {28.0f, 28.0f}, {26.0f, 2.0f, -0.2f},
                          engine::Color::White(), menus::MenuArt::Padlock());
        engine::MeshRenderer* tabNew =
            MenuKit::Quad("TabNew", tab, {46.0f, 20.0f}, {30.0f, 24.0f, -0.3f},
                          engine::Color::White(), menus::MenuArt::NewSign());
        // Hung under the sign rather than the tab, so the text appears and vanishes with it.
        MenuKit::Label("TabNewText", &tabNew->gameObject(), "NEW", 13.0f, {0.0f, 0.0f, -0.1f});

        // The card.
        engine::GameObject* card = MenuKit::Node("Season" + n, stripObject);
        const engine::Color accent = menus::MenuArt::SeasonColor(season);
        // The season's colour is darkened towards the foot of the card: a red of 0.8 becomes 0.2
        // at the bottom and 0.56 at the top. The extra 0.05 of blue keeps dark colours from
        // turning black.
        engine::MeshRenderer* back = MenuKit::Panel(
            "CardBack", card, kSeasonCard, {0.0f, 0.0f, 1.0f},
            engine::Color(accent.r * 0.25f, accent.g * 0.25f, accent.b * 0.3f + 0.05f, 0.97f),
            engine::Color(accent.r * 0.7f, accent.g * 0.7f, accent.b * 0.7f + 0.05f, 0.97f),
            "UI/Shine");
        auto* shine = back->gameObject().AddComponent<menus::ItemShine>();
        shine->parentObj = screen;
        shine->shineTime = 1.2f;
        // The shine begins stopped, and the material's sweep is parked to match, so no
        // half-finished gleam shows on the card at the start.
        shine->stop = true;
        back->material()->SetFloat("_Progress", menus::ItemShine::kSweepParked);
        MenuKit::Label("SeasonName", card, "赛季 " + n, 40.0f, {0.0f, 190.0f, 0.0f});
        MenuKit::Label("SeasonClass", card,
                       std::string(menus::StageSelectPane::SeasonClassName(season)), 28.0f,
                       {0.0f, 148.0f, 0.0f}, engine::TextAnchor::MiddleCenter, accent);
        // The first model stands for the whole season on its card, so the list has to exist and
        // hold at least one car for each season from 1 to 5.
        const auto models = menus::StageRaceSetup::SeasonCars(season);
        engine::MeshRenderer* picture = MenuKit::Quad(
            "SeasonCar", card, {380.0f, 228.0f}, {0.0f, 10.0f, 0.5f}, engine::Color::White(),
            menus::CarPictureStudio::Picture((*models)[0], 0), "UI/Shine");
        picture->material()->SetFloat("_Progress", menus::ItemShine::kSweepParked);
        auto* pictureShine = picture->gameObject().AddComponent<menus::ItemShine>();
        pictureShine->stop = true;
        pictureShine->parentObj = screen;

        // The lock: a padlock with the prices over the car.
        engine::GameObject* padlock = MenuKit::Node("SeasonLock", card, {0.0f, 10.0f, -1.0f});
        MenuKit::Panel("LockBack", padlock, {220.0f, 170.0f}, {0.0f, 0.0f, 0.3f},
                       engine::Color(0.05f, 0.06f, 0.1f, 0.85f),
                       engine::Color(0.1f, 0.12f, 0.18f, 0.85f));
        MenuKit::Quad("Padlock", padlock, {64.0f, 64.0f}, {0.0f, 40.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Padlock());
        // The lock component sits on the card and not on the padlock node, so it stays active when
        // the padlock is hidden.
        auto* lock = card->AddComponent<menus::SeasonLock>();
        engine::TextMesh* cupPrice = nullptr;
        engine::TextMesh* goldPrice = nullptr;
        PriceLine(padlock, "CupPrice", -14.0f, menus::MenuArt::Cup(3), cupPrice);
        PriceLine(padlock, "GoldPrice", -56.0f, menus::MenuArt::Coin(), goldPrice);
        lock->seasonNum = season;
        lock->seasonLock = padlock;
        lock->cupUnlockCountLabel = cupPrice;
        lock->goldUnlockCountLabel = goldPrice;
        lock->upBarCup = &tabCup->gameObject();
        lock->upBarLock = &tabLock->gameObject();
        lock->upBarNewSign = &tabNew->gameObject();
        lock->swipeControl = strip;
        // The card and the car picture shine separately, so both are listed here and again in
        // itemShine; a new shining part belongs in both lists.
        lock->lockedElements = {shine, pictureShine};

        // The select button: its locked and open faces, and its label.
        engine::MeshRenderer* lockedFace =
            MenuKit::Panel("SelectLocked", card, {260.0f, 64.0f}, {0.0f, -180.0f, 0.0f},
                           engine::Color(0.3f, 0.32f, 0.36f), engine::Color(0.45f, 0.47f, 0.5f));
        engine::MeshRenderer* openFace =
            MenuKit::Panel("SelectOpen", card, {260.0f, 64.0f}, {0.0f, -180.0f, 0.0f},
                           MenuKit::kAccent, MenuKit::kAccentTop);
        engine::TextMesh* selectLabel =
            MenuKit::Label("SelectLabel", card, "选择", 32.0f, {0.0f, -180.0f, -0.5f});
        lock->selectButtonLockedBG = &lockedFace->gameObject();
        lock->selectButtonUnlockedBG = &openFace->gameObject();
        lock->selectButtonLabel = selectLabel;

        // The touch area spans the whole card. The select button is only drawn and has no touch
        // area of its own.
        MenuKit::TouchArea(card, kSeasonCard);
        auto* item = card->AddComponent<menus::SelectMode>();
        item->control = strip;
        item->panelNum = season;
        item->currScreen = menus::SelectMode::CurrScreen::SeasonSelect;
        item->itemShine = {shine, pictureShine};
        // Panes must be appended in season order, because the tabs and the focus targets refer to
        // them by index.
        strip->panes.emplace_back(&card->transform());
        pane->seasonBoxes.emplace_back(card);
        if (i == 0) {
            pane->initItemShine = shine;
        }
        // Besides the item, the target carries the strip and the pane index, which tell where on
        // the strip the card is.
        cards.targets.push_back({item, strip, i});
    }
    // Called after the loop, when the strip has its complete list of panes and its marker
    // settings.
    strip->Init();

    menus::MenuFocus::Screen focus;
    focus.root = screen;
    // A copy is extended here, since the Home button belongs to this screen alone and the stage
    // screen uses the shared row as well.
    menus::MenuFocus::Row top = parts.topBarRow;
    top.targets.insert(top.targets.begin(), menus::MenuFocus::Target(home));
    focus.rows = {top, cards};
    // Row 0 is the top bar, so 1 makes the focus begin on the cards.
    focus.firstRow = 1;
    parts.focusScreens.push_back(std::move(focus));
}

}  // namespace app
