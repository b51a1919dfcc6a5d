/*
 * Builds the older set of menu screens in code under parts.menuOld: title, car, track, options and
 * credits pages, and an exit popup. Build makes the screens one after another, handing the
 * objects, renderers and materials it creates to the pane components, and the panes and pages to
 * the shared menu controller. Presses then go from a button to the controller or to a pane by
 * method name. Buttons stay in locals until the end of Build, where they are gathered into rows
 * and appended to parts.focusScreens. The controller in parts must therefore exist before Build
 * runs.
 */
#include "app/MenuOlderPanes.h"

#include <memory>
#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "menus/CarRoster.h"
#include "menus/CarSelectPane.h"
#include "menus/CarSelectRotator.h"
#include "menus/CarSkinButton.h"
#include "menus/CarStatsDisplay.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"
#include "menus/Pane.h"
#include "menus/Popup.h"
#include "menus/StageRaceSetup.h"
#include "menus/StatBars.h"
#include "menus/TrackSelectButton.h"
#include "menus/TrackSelectInfo.h"
#include "menus/TrackSelectPane.h"
#include "vehicle/CarDetails.h"

namespace app {

namespace {

// Number of blocks in a stat bar; Segments spaces them for this count, so ten blocks fill 274
// units.
constexpr int kSegments = 10;

// Makes a new material on each call, so recolouring one result leaves the others alone. A null
// texture is allowed and is used for the track buttons, which are plain colour.
std::shared_ptr<engine::Material> Flat(engine::Color color,
                                       std::shared_ptr<engine::Texture> texture) {
    auto material = std::make_shared<engine::Material>("Unlit/Transparent", "Flat");
    material->SetColor(color);
    material->SetMainTexture(std::move(texture));
    return material;
}

// Builds one stat row, a dim name on the left and ten blocks to its right, and returns the
// component that holds the blocks. The name starts at x -200 and the first block's left edge is at
// -111, so a name wider than about 89 units would run under the blocks.
menus::StatBars* Segments(engine::GameObject* parent, const std::string& name,
                          const std::string& text, float y) {
    engine::GameObject* row = MenuKit::Node(name, parent, {0.0f, y, 0.0f});
    MenuKit::Label("Name", row, text, 24.0f, {-200.0f, 0.0f, 0.0f}, engine::TextAnchor::MiddleLeft,
                   MenuKit::kDim);
    auto* bars = row->AddComponent<menus::StatBars>();
    for (int i = 0; i < kSegments; ++i) {
        // Blocks are 22 wide and set 28 apart, which leaves gaps of 6: block 0 is centred at -100
        // and block 9 at -100 + 252 = 152.
        engine::MeshRenderer* segment =
            MenuKit::Quad("Segment" + std::to_string(i), row, {22.0f, 20.0f},
                          {-100.0f + 28.0f * static_cast<float>(i), 0.0f, 0.0f}, MenuKit::kAccent);
        // Pushed from left to right, so the index in bars is the block's place in the row.
        bars->bars.emplace_back(&segment->gameObject());
    }
    return bars;
}

// A full page of the older set; a page over another (options, credits) is nearer the camera,
// its backdrop hiding the page under it.
engine::GameObject* Page(MenuSceneParts& parts, const std::string& name, bool over = false) {
    // Smaller z is nearer. An overlaid page sits 5 units nearer and its backdrop 2 units behind
    // it, so the backdrop lands at kScreenZ - 3, still in front of the content of an ordinary page
    // at kScreenZ. Moving the backdrop back by 5 or more would let the page below show through.
    const float z = over ? MenuSceneParts::kScreenZ - 5.0f : MenuSceneParts::kScreenZ;
    engine::GameObject* page = MenuKit::Node(name, parts.menuOld, {0.0f, 0.0f, z});
    // Larger than the 1280 x 720 design so that wide screens are covered too: at 720 units of
    // visible height, a width of 3000 reaches an aspect of about 4.1 to 1. It asks for the "Unlit"
    // shader instead of Quad's see-through default.
    MenuKit::Quad("Backdrop", page, {3000.0f, 760.0f}, {0.0f, 0.0f, over ? 2.0f : 40.0f},
                  engine::Color::White(),
                  menus::MenuArt::Backdrop(engine::Color(0.1f, 0.06f, 0.04f),
                                           engine::Color(0.3f, 0.18f, 0.1f), 7),
                  "Unlit");
    return page;
}

}  // namespace

void MenuOlderPanes::Build(MenuSceneParts& parts) {
    menus::MenuController* menu = parts.controller;

    // The older title.
    engine::GameObject* title = Page(parts, "MainPane");
    auto* mainPane = title->AddComponent<menus::Pane>();
    MenuKit::Label("Name", title, "CIRCUIT SEASONS", 70.0f, {0.0f, 200.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    MenuKit::Label("Line", title, "经典菜单", 30.0f, {0.0f, 135.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    // Buttons name their target method as a string, so the compiler can't catch a misspelt or
    // renamed one; change both ends together.
    ButtonWithSound* start =
        MenuKit::MakeButton("Start", title, "开始", {300.0f, 70.0f}, {0.0f, 30.0f, 0.0f}, menu,
                            "SwitchToSeasonSelect", true);
    ButtonWithSound* settings = MenuKit::MakeButton("Settings", title, "设置", {300.0f, 64.0f},
                                                    {0.0f, -60.0f, 0.0f}, menu, "OptionsAction");
    ButtonWithSound* credits = MenuKit::MakeButton("Credits", title, "制作人员", {300.0f, 64.0f},
                                                   {0.0f, -140.0f, 0.0f}, menu, "CreditsAction");
    ButtonWithSound* leave = MenuKit::MakeButton("Leave", title, "退出", {300.0f, 64.0f},
                                                 {0.0f, -220.0f, 0.0f}, menu, "ShowExitOverlay");
    menu->mainPane = mainPane;

    // The older car pane: every car, one at a time.
    engine::GameObject* carPage = Page(parts, "CarSelectPane");
    auto* carPane = carPage->AddComponent<menus::CarSelectPane>();
    // The car pictures hang from this stand and not from the page, so whatever moves the stand
    // moves them and leaves the name, bars and buttons still.
    engine::GameObject* stand = MenuKit::Node("Stand", carPage, {0.0f, 90.0f, 0.0f});
    stand->AddComponent<menus::CarSelectRotator>();
    // One flat index runs over the whole roster and is split into a season counted from 1 and an
    // item counted from 0: k = 4 gives season 2, item 1. The split by 3 relies on there being
    // three cars to a season.
    for (int k = 0; k < menus::CarRoster::kSeasonCount * menus::CarRoster::kCarsPerSeason; ++k) {
        const int season = k / 3 + 1;
        const int item = k % 3;
        const auto models = menus::StageRaceSetup::SeasonCars(season);
        engine::MeshRenderer* picture =
            MenuKit::Quad("Car" + std::to_string(k), stand, {520.0f, 312.0f}, {0.0f, 0.0f, 0.0f},
                          engine::Color::White());
        // The pictures all lie at the stand's origin, so they start hidden; otherwise they would
        // be drawn on top of each other.
        picture->gameObject().SetActive(false);
        auto* details = picture->gameObject().AddComponent<vehicle::CarDetails>();
        const menus::CarRoster::Stats stats = menus::CarRoster::StatsFor(season, item);
        details->model = &picture->gameObject();
        // A fresh material for each car, given both to the renderer in place of the quad's own and
        // to the details. Sharing one between cars would make a picture set on it appear on them
        // all.
        auto material = std::make_shared<engine::Material>("Unlit/Transparent", "CarPicture");
        picture->SetMaterial(material);
        details->mat = material;
        details->carName = std::string(menus::CarRoster::EnglishName(season, item));
        details->speedStat = stats.speedStat;
        details->accelStat = stats.accelStat;
        details->handlingStat = stats.handlingStat;
        details->price = stats.price;
        // carDetails and carModels are filled in the same pass, so one index means the same car in
        // both. Keep the two pushes together and in roster order.
        carPane->carDetails.emplace_back(details);
        carPane->carModels.push_back((*models)[static_cast<size_t>(item)]);
    }
    carPane->carNameDisplay = MenuKit::Label("CarName", carPage, "", 40.0f, {0.0f, 270.0f, 0.0f});
    auto* stats = carPage->AddComponent<menus::CarStatsDisplay>();
    stats->speedBar = Segments(carPage, "Speed", "速度", -110.0f);
    stats->accelBar = Segments(carPage, "Accel", "加速", -145.0f);
    stats->handlingBar = Segments(carPage, "Handling", "操控", -180.0f);
    carPane->carStatsDisplay = stats;
    // The arrows sit level with the stand, 500 units to either side, and call the car pane itself,
    // not the menu controller.
    ButtonWithSound* left =
        MenuKit::IconButton("Left", carPage, menus::MenuArt::BackArrow(), {-500.0f, 90.0f, 0.0f},
                            carPane, "CarLeftAction", 80.0f);
    ButtonWithSound* right =
        MenuKit::IconButton("Right", carPage, menus::MenuArt::Arrow(), {500.0f, 90.0f, 0.0f},
                            carPane, "CarRightAction", 80.0f);
    // One material for the chosen paint and one for the rest, shared by the four swatches. The
    // swatches are built in the same dim dot look as the unselected one.
    carPane->skinButtonSelectedMat = Flat(MenuKit::kAccent, menus::MenuArt::Dot());
    carPane->skinButtonUnselectedMat = Flat(MenuKit::kDim, menus::MenuArt::Dot());
    menus::MenuFocus::Row paints;
    for (int s = 0; s < 4; ++s) {
        // Four swatches 60 apart and centred on the page: x is -90, -30, 30 and 90.
        engine::MeshRenderer* swatch =
            MenuKit::Quad("Paint" + std::to_string(s), carPage, {48.0f, 48.0f},
                          {-90.0f + 60.0f * static_cast<float>(s), -60.0f, 0.0f}, MenuKit::kDim,
                          menus::MenuArt::Dot());
        // The touch box is 4 units larger than the picture yet narrower than the spacing of 60, so
        // neighbouring boxes stay 8 units apart.
        MenuKit::TouchArea(&swatch->gameObject(), {52.0f, 52.0f});
        auto* button = swatch->gameObject().AddComponent<menus::CarSkinButton>();
        button->control = carPane;
        // skinNum equals the swatch's index in skinButtonRenderers, which ties a press to the
        // renderer it belongs to.
        button->skinNum = s;
        carPane->skinButtonRenderers.emplace_back(swatch);
        paints.targets.push_back({button});
    }
    carPane->dotGray = Flat(engine::Color(0.4f, 0.42f, 0.45f), menus::MenuArt::Dot());
    carPane->dotGreen = Flat(engine::Color(0.3f, 0.85f, 0.4f), menus::MenuArt::Dot());
    for (int k = 0; k < 15; ++k) {
        // Fifteen dots 20 apart run from x -140 to 140, so the line is centred under the bars. A
        // different count needs a new starting x.
        carPane->dots.emplace_back(MenuKit::Quad(
            "Dot" + std::to_string(k), carPage, {14.0f, 14.0f},
            {-140.0f + 20.0f * static_cast<float>(k), -225.0f, 0.0f}, engine::Color::White()));
    }
    ButtonWithSound* select =
        MenuKit::MakeButton("Select", carPage, "选择", {240.0f, 64.0f}, {140.0f, -290.0f, 0.0f},
                            carPane, "SelectAction", true);
    ButtonWithSound* carBack = MenuKit::MakeButton("Back", carPage, "返回", {200.0f, 64.0f},
                                                   {-140.0f, -290.0f, 0.0f}, carPane, "BackAction");
    carPane->selectButton = &select->gameObject();
    // Hidden once it is filled. The track, options and credits pages and the exit popup end the
    // same way, which leaves the title as the one screen here still switched on.
    carPage->SetActive(false);
    menu->carSelectPane = carPane;

    // The older track pane.
    engine::GameObject* trackPage = Page(parts, "TrackSelectPane");
    auto* trackPane = trackPage->AddComponent<menus::TrackSelectPane>();
    trackPane->trackNameDisplay =
        MenuKit::Label("TrackName", trackPage, "", 40.0f, {0.0f, 270.0f, 0.0f});
    trackPane->trackOverview = MenuKit::Quad("Overview", trackPage, {480.0f, 300.0f},
                                             {0.0f, 80.0f, 0.0f}, engine::Color::White());
    trackPane->buttonSelectedMat = Flat(MenuKit::kAccent, nullptr);
    trackPane->buttonUnselectedMat = Flat(MenuKit::kPanelTop, nullptr);
    using Track = setup::TrackInfo::Track;
    menus::MenuFocus::Row trackRow;
    int t = 0;
    // The order of this list fixes each track's number, its place on the page and its index in
    // tracks and buttonRenderers. Inserting a track shifts the numbers of those after it.
    for (Track track : {Track::Monza, Track::Canyon, Track::Country, Track::Desert, Track::Test}) {
        // Five faces of width 200 stand 220 apart, from x -440 to 440. A sixth would be centred at
        // 660, beyond the half width of 640.
        const float x = -440.0f + 220.0f * static_cast<float>(t);
        engine::MeshRenderer* face =
            MenuKit::Quad("Track" + std::to_string(t), trackPage, {200.0f, 60.0f},
                          {x, -130.0f, 0.0f}, engine::Color::White());
        engine::GameObject* go = &face->gameObject();
        MenuKit::Label("Label", go, std::string(menus::TrackSelectInfo::TrackDisplayName(track)),
                       28.0f, {0.0f, 0.0f, -0.5f});
        auto* info = go->AddComponent<menus::TrackSelectInfo>();
        // Two types share this name: the setup one is plain data for a stage, the menus one is the
        // component on the button that is filled from it.
        setup::TrackSelectInfo stage;
        stage.displayName = std::string(menus::TrackSelectInfo::TrackDisplayName(track));
        stage.track = track;
        info->Fill(stage);
        MenuKit::TouchArea(go, {200.0f, 60.0f});
        auto* button = go->AddComponent<menus::TrackSelectButton>();
        button->control = trackPane;
        button->trackNum = t;
        trackPane->tracks.emplace_back(info);
        trackPane->buttonRenderers.emplace_back(face);
        trackRow.targets.push_back({button});
        ++t;
    }
    ButtonWithSound* race =
        MenuKit::MakeButton("Race", trackPage, "开始比赛", {260.0f, 64.0f}, {140.0f, -290.0f, 0.0f},
                            trackPane, "RaceAction", true);
    ButtonWithSound* trackBack =
        MenuKit::MakeButton("Back", trackPage, "返回", {200.0f, 64.0f}, {-140.0f, -290.0f, 0.0f},
                            trackPane, "BackAction");
    trackPane->raceButton = &race->gameObject();
    trackPage->SetActive(false);
    menu->trackSelectPane = trackPane;

    // The older options and credits pages.
    engine::GameObject* optionsPage = Page(parts, "OptionsPage", true);
    MenuKit::Label("Title", optionsPage, "经典设置", 40.0f, {0.0f, 160.0f, 0.0f});
    ButtonWithSound* current =
        MenuKit::MakeButton("CurrentMenus", optionsPage, "新菜单", {300.0f, 64.0f},
                            {0.0f, 20.0f, -1.0f}, menu, "UseCurrentMenus", true);
    // Calls the same OptionsAction as the title's settings button, so that one method has to
    // handle both opening and closing. CreditsAction is used in the same two ways.
    ButtonWithSound* closeOptions =
        MenuKit::MakeButton("Close", optionsPage, "关闭", {300.0f, 64.0f}, {0.0f, -70.0f, -1.0f},
                            menu, "OptionsAction");
    optionsPage->SetActive(false);
    menu->optionsPage = optionsPage;

    engine::GameObject* creditsPage = Page(parts, "CreditsPage", true);
    MenuKit::Label("Title", creditsPage, "制作人员", 40.0f, {0.0f, 200.0f, 0.0f});
    MenuKit::Label("Text", creditsPage,
                   "Circuit Seasons\n赛车、赛道、画面与声音均由游戏自己绘制\n感谢游玩", 28.0f,
                   {0.0f, 40.0f, 0.0f});
    ButtonWithSound* closeCredits =
        MenuKit::MakeButton("Close", creditsPage, "关闭", {300.0f, 64.0f}, {0.0f, -200.0f, -1.0f},
                            menu, "CreditsAction");
    creditsPage->SetActive(false);
    menu->creditsPage = creditsPage;

    engine::GameObject* exit =
        MenuKit::Node("ExitOverlay", parts.menuOld, {0.0f, 0.0f, MenuSceneParts::kPopupZ});
    auto* exitPopup = exit->AddComponent<menus::Popup>();
    // Depths go from back to front: shade at 1, box at 0.5, title at 0, buttons at -0.5. The
    // blocking touch area lies just in front of the shade and so behind the buttons, which can
    // still be pressed while taps elsewhere stop there.
    MenuKit::ShadeAndBlock(exit, 1.0f, engine::Color(0.0f, 0.0f, 0.0f, 0.62f));
    MenuKit::Panel("Box", exit, {560.0f, 260.0f}, {0.0f, 0.0f, 0.5f});
    MenuKit::Label("Title", exit, "退出游戏？", 38.0f, {0.0f, 60.0f, 0.0f});
    ButtonWithSound* quit = MenuKit::MakeButton("Quit", exit, "退出", {200.0f, 60.0f},
                                                {-120.0f, -50.0f, -0.5f}, menu, "ExitGame", true);
    ButtonWithSound* stay = MenuKit::MakeButton("Stay", exit, "取消", {200.0f, 60.0f},
                                                {120.0f, -50.0f, -0.5f}, menu, "CancelExitAction");
    (void)exitPopup;
    exit->SetActive(false);
    menu->exitOverlay = exit;

    // Registers one screen for focus movement: the root object it belongs to and its rows of
    // targets.
    const auto screen = [&parts](engine::GameObject* root,
                                 std::vector<menus::MenuFocus::Row> rows) {
        menus::MenuFocus::Screen s;
        s.root = root;
        s.rows = std::move(rows);
        parts.focusScreens.push_back(std::move(s));
    };
    // From the outside in, the braces are the list of rows, a row, its list of targets and a
    // target. Four rows of one target make a column here, while two targets inside one row stand
    // side by side.
    screen(title, {{{{start}}}, {{{settings}}}, {{{credits}}}, {{{leave}}}});
    // Rows are listed from top to bottom and targets from left to right as they stand on the page,
    // so back at x -140 comes before select at 140. Keep this in step when buttons move.
    screen(carPage, {{{{left}, {right}}}, paints, {{{carBack}, {select}}}});
    screen(trackPage, {trackRow, {{{trackBack}, {race}}}});
    screen(optionsPage, {{{{current}}}, {{{closeOptions}}}});
    screen(creditsPage, {{{{closeCredits}}}});
    screen(exit, {{{{quit}, {stay}}}});
}

}  // namespace app
