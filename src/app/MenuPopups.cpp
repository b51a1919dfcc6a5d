/*
 * Puts together the popups of the menus, each as a tree of its own under parts.menuNew. Frame
 * makes the root with its behaviour, shade, box and title; the build code adds texts, pictures and
 * buttons; Add then hides the root and files its keyboard rows. parts.menuNew and parts.controller
 * have to be set beforehand. Buttons act by naming a method on a target component, mostly the
 * popup itself. The first five popups are stored in the controller, the last two in a MainSettings
 * component. The order of the Add calls matters, because the focus list is later copied in
 * reverse.
 */
#include "app/MenuPopups.h"

#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ButtonWithSound.h"
#include "hud/ResultPopup.h"
#include "menus/MainSettings.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"
#include "menus/Popup.h"
#include "menus/PopupControls.h"
#include "menus/PopupGPS.h"
#include "menus/PopupNoNet.h"
#include "menus/PopupRater.h"

namespace app {

namespace {

// A popup's frame: a shade over everything that also takes every touch, and its box.
template <class T>
T* Frame(MenuSceneParts& parts, const std::string& name, glm::vec2 box, const std::string& title) {
    // At z -20 the root lies nearer the camera than the screens, which sit at z 10, so an open
    // popup covers them.
    engine::GameObject* root =
        MenuKit::Node(name, parts.menuNew, {0.0f, 0.0f, MenuSceneParts::kPopupZ});
    // The behaviour goes on the root itself, which is why callers get the popup's root back from
    // popup->gameObject().
    auto* popup = root->AddComponent<T>();
    MenuKit::ShadeAndBlock(root, 1.0f, engine::Color(0.0f, 0.0f, 0.0f, 0.62f));
    // Depths inside a popup step towards the camera: the box at 0.5, texts and pictures at 0,
    // buttons at -0.5.
    MenuKit::Panel("Box", root, box, {0.0f, 0.0f, 0.5f});
    // The title's centre is 50 below the top edge of the box: for a height of 470 that is 235 - 50
    // = 185.
    MenuKit::Label("Title", root, title, 38.0f, {0.0f, box.y * 0.5f - 50.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    return popup;
}

// Call this once for a popup, after its content is built. The rows are given from top to bottom,
// and the targets in a row from left to right.
void Add(MenuSceneParts& parts, engine::GameObject* root, std::vector<menus::MenuFocus::Row> rows) {
    root->SetActive(false);
    menus::MenuFocus::Screen screen;
    screen.root = root;
    screen.rows = std::move(rows);
    // The position in this list decides precedence: MenuSceneBuilder reverses it, so a popup added
    // later comes before one added earlier.
    parts.focusScreens.push_back(std::move(screen));
}

}  // namespace

void MenuPopups::Build(MenuSceneParts& parts) {
    menus::MenuController* menu = parts.controller;

    // The steering chooser of the first play.
    auto* controls =
        Frame<menus::PopupControls>(parts, "PopupControls", {760.0f, 470.0f}, "选择操控方式");
    // Hanging the whole content under the root lets one SetActive on it show or hide the complete
    // popup.
    engine::GameObject* c = &controls->gameObject();
    MenuKit::Quad("SwipePicture", c, {200.0f, 150.0f}, {-170.0f, 40.0f, 0.0f},
                  engine::Color::White(), menus::MenuArt::SwipePicture());
    MenuKit::Quad("TiltPicture", c, {200.0f, 150.0f}, {170.0f, 40.0f, 0.0f}, engine::Color::White(),
                  menus::MenuArt::TiltPicture());
    // The action is a string that names a method on the target, here the popup component. The
    // compiler does not check it, so renaming the method means changing the string too.
    ButtonWithSound* swipe =
        MenuKit::MakeButton("Swipe", c, "滑动", {220.0f, 64.0f}, {-170.0f, -80.0f, -0.5f}, controls,
                            "SwipeAction", true);
    ButtonWithSound* tilt = MenuKit::MakeButton(
        "Tilt", c, "倾斜", {220.0f, 64.0f}, {170.0f, -80.0f, -0.5f}, controls, "TiltAction", true);
    ButtonWithSound* cancel = MenuKit::MakeButton("Cancel", c, "取消", {200.0f, 56.0f},
                                                  {0.0f, -175.0f, -0.5f}, controls, "CancelAction");
    menu->controlsPopup = controls;
    // The outer braces list the rows and the inner ones a row's targets: Swipe and Tilt side by
    // side, with Cancel in a second row below.
    Add(parts, c, {{{{swipe}, {tilt}}}, {{{cancel}}}});

    // The game-services sign-in, and its refusal.
    auto* gps = Frame<menus::PopupGPS>(parts, "PopupGPS", {600.0f, 300.0f}, "登录游戏服务？");
    engine::GameObject* g = &gps->gameObject();
    ButtonWithSound* signIn =
        MenuKit::MakeButton("SignIn", g, "登录", {200.0f, 60.0f}, {-120.0f, -70.0f, -0.5f}, gps,
                            "ContinueAction", true);
    ButtonWithSound* notNow = MenuKit::MakeButton("NotNow", g, "取消", {200.0f, 60.0f},
                                                  {120.0f, -70.0f, -0.5f}, gps, "CancelAction");
    MenuKit::Label("Line", g, "排行榜与成就", 26.0f, {0.0f, 20.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    // The controller keeps this popup and the steering chooser as components, but the next three
    // as plain game objects.
    menu->gpsPopup = gps;
    Add(parts, g, {{{{signIn}, {notNow}}}});

    auto* denied =
        Frame<menus::Popup>(parts, "PopupGCDenied", {600.0f, 280.0f}, "未能登录游戏服务");
    engine::GameObject* d = &denied->gameObject();
    MenuKit::Label("Line", d, "请稍后再试", 26.0f, {0.0f, 10.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    // The plain Popup has nothing to decide, so its single button just calls Hide on the popup it
    // sits in.
    ButtonWithSound* deniedOk = MenuKit::MakeButton("Ok", d, "确定", {200.0f, 60.0f},
                                                    {0.0f, -70.0f, -0.5f}, denied, "Hide", true);
    menu->gcDeniedPopup = d;
    Add(parts, d, {{{{deniedOk}}}});

    // No network before a race.
    auto* noNet = Frame<menus::PopupNoNet>(parts, "PopupNoNet", {640.0f, 320.0f}, "没有网络连接");
    engine::GameObject* n = &noNet->gameObject();
    MenuKit::Label("Line", n, "仍要开始比赛吗？", 28.0f, {0.0f, 20.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    ButtonWithSound* goOn =
        MenuKit::MakeButton("Continue", n, "继续", {200.0f, 60.0f}, {-120.0f, -80.0f, -0.5f}, noNet,
                            "ContinueAction", true);
    ButtonWithSound* stop = MenuKit::MakeButton("Cancel", n, "取消", {200.0f, 60.0f},
                                                {120.0f, -80.0f, -0.5f}, noNet, "CancelAction");
    menu->noNetPopup = n;
    Add(parts, n, {{{{goOn}, {stop}}}});

    // Leaving the game.
    auto* leave = Frame<menus::Popup>(parts, "ExitOverlayNew", {560.0f, 280.0f}, "退出游戏？");
    engine::GameObject* e = &leave->gameObject();
    // The two buttons have different targets: leaving is the controller's ExitGame, while staying
    // only hides this popup.
    ButtonWithSound* quit = MenuKit::MakeButton("Quit", e, "退出", {200.0f, 60.0f},
                                                {-120.0f, -60.0f, -0.5f}, menu, "ExitGame", true);
    ButtonWithSound* stay = MenuKit::MakeButton("Stay", e, "取消", {200.0f, 60.0f},
                                                {120.0f, -60.0f, -0.5f}, leave, "Hide");
    menu->exitOverlayNew = e;
    Add(parts, e, {{{{quit}, {stay}}}});

    // Coming last puts these two at the front of the reversed focus list: PopupRater, PopupThanks,
    // ExitOverlayNew and so on.
    BuildServicePopups(parts);
}

void MenuPopups::BuildServicePopups(MenuSceneParts& parts) {
    // The component gets a node of its own, so hiding either popup does not deactivate the object
    // that refers to it.
    auto* settings =
        MenuKit::Node("MainSettings", parts.menuNew)->AddComponent<menus::MainSettings>();

    // The thank-you notice of a watched video: the coin and the amount won.
    auto* thanks = Frame<hud::ResultPopup>(parts, "PopupThanks", {560.0f, 300.0f}, "谢谢观看");
    engine::GameObject* t = &thanks->gameObject();
    MenuKit::Quad("Coin", t, {64.0f, 64.0f}, {-70.0f, 10.0f, 0.0f}, engine::Color::White(),
                  menus::MenuArt::Coin());
    // The text starts empty, and its field in the popup is how the amount gets in. It is anchored
    // on the left at -25, just past the coin's right edge at -70 + 32 = -38, so longer numbers
    // grow away from the coin.
    thanks->goldAmount = MenuKit::Label("GoldAmount", t, "", 52.0f, {-25.0f, 10.0f, 0.0f},
                                        engine::TextAnchor::MiddleLeft, MenuKit::kAccentTop);
    ButtonWithSound* thanksOk = MenuKit::MakeButton("Close", t, "确定", {200.0f, 60.0f},
                                                    {0.0f, -90.0f, -0.5f}, thanks, "Close", true);
    settings->thanksObj = thanks;
    Add(parts, t, {{{{thanksOk}}}});

    // The rating window: five stars and "later".
    auto* rating = Frame<menus::PopupRater>(parts, "PopupRater", {720.0f, 400.0f}, kRaterTitle);
    engine::GameObject* r = &rating->gameObject();
    MenuKit::Label("Line", r, kRaterLine, 28.0f, {0.0f, 70.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    menus::MenuFocus::Row stars;
    for (int i = 0; i < 5; ++i) {
        // The name does double duty: it names the node and is also the method called on the popup,
        // so Star1 to Star5 have to match what PopupRater answers to.
        const std::string name = "Star" + std::to_string(i + 1);
        // The centres run -220, -110, 0, 110, 220. With faces 96 wide that leaves gaps of 14 and
        // keeps the row centred.
        const glm::vec3 at{-220.0f + 110.0f * static_cast<float>(i), -15.0f, -0.5f};
        // The star button is assembled by hand because its face carries a picture, where
        // MakeButton takes a text.
        engine::MeshRenderer* face = MenuKit::Panel(name, r, {96.0f, 96.0f}, at);
        engine::GameObject* star = &face->gameObject();
        MenuKit::Quad(name + "Icon", star, {72.0f, 72.0f}, {0.0f, 0.0f, -0.5f}, MenuKit::kAccentTop,
                      menus::MenuArt::Star());
        MenuKit::TouchArea(star, {96.0f, 96.0f});
        auto* button = star->AddComponent<ButtonWithSound>();
        button->control = rating;
        button->methodToCall = name;
        stars.targets.emplace_back(button);
    }
    ButtonWithSound* later = MenuKit::MakeButton("Later", r, kRaterLater, {220.0f, 60.0f},
                                                 {0.0f, -130.0f, -0.5f}, rating, "Later");
    settings->raterWindow = rating;
    // The stars form the upper row and "later" the lower one, matching their places in the box.
    Add(parts, r, {stars, {{{later}}}});
}

}  // namespace app
