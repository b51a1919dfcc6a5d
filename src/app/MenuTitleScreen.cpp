/*
 * Hangs the title under parts.menuNew: texts, a car picture and three buttons, each given the menu
 * controller and an action name. Both parts.controller and parts.menuNew must be set before Build
 * runs, because the controller is written to here. The finished screen is stored as the
 * controller's mainScreen and as an entry in parts.focusScreens.
 */
#include "app/MenuTitleScreen.h"

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ButtonWithSound.h"
#include "menus/CarPictureStudio.h"
#include "menus/Glow.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"

namespace app {

void MenuTitleScreen::Build(MenuSceneParts& parts) {
    menus::MenuController* menu = parts.controller;
    engine::GameObject* title =
        MenuKit::Node("MainScreen", parts.menuNew, {0.0f, 0.0f, MenuSceneParts::kScreenZ});
    MenuKit::Label("GameName", title, "CIRCUIT SEASONS", 84.0f, {0.0f, 215.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    MenuKit::Label("GameLine", title, "五个赛季 · 十种玩法 · 十五辆赛车", 28.0f,
                   {0.0f, 145.0f, 0.0f}, engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    // The picture reaches up to y = -10 + 168 = 158, behind the line centred at 145, so it sits
    // farther back at depth 1.
    MenuKit::Quad("TitleCar", title, {560.0f, 336.0f}, {0.0f, -10.0f, 1.0f}, engine::Color::White(),
                  menus::CarPictureStudio::Picture(setup::CarModel::Porsche911GT3, 0));

    ButtonWithSound* play = MenuKit::MakeButton("PlayButton", title, "开始游戏", {340.0f, 84.0f},
                                                {0.0f, -236.0f, -1.0f}, menu, "PlayAction", true);
    // The play button breathes between two warm tones.
    auto* glow = play->gameObject().AddComponent<menus::Glow>();
    glow->colorStart = engine::Color(1.0f, 0.85f, 0.75f);
    glow->colorEnd = engine::Color::White();
    glow->duration = 1.2f;
    ButtonWithSound* services =
        MenuKit::MakeButton("GameServicesButton", title, "游戏服务", {220.0f, 56.0f},
                            {-500.0f, -312.0f, -1.0f}, menu, "GameServicesAction");
    ButtonWithSound* leave = MenuKit::MakeButton("LeaveButton", title, "退出", {220.0f, 56.0f},
                                                 {500.0f, -312.0f, -1.0f}, menu, "ShowExitOverlay");
    menu->mainScreen = title;

    menus::MenuFocus::Screen screen;
    screen.root = title;
    // The rows follow the layout from top to bottom: play alone, then services on the left and
    // leave on the right.
    screen.rows = {{{{play}}}, {{{services}, {leave}}}};
    parts.focusScreens.push_back(std::move(screen));
}

}  // namespace app
