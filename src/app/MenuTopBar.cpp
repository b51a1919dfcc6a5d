/*
 * Builds the bar under parts.menuNew and leaves its pieces in the shared parts: the bar, three
 * buttons and the row of focus targets. The button and counter groups are tied separately to a
 * side of the screen through parts.camera, so the gaps between left and right groups change with
 * the screen's shape while the offsets from the edges hold. The camera, menu root and controller
 * have to be in the parts beforehand.
 */
#include "app/MenuTopBar.h"

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "foundation/UIFloatingElement.h"
#include "hud/BarUpController.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"

namespace app {

namespace {

// Keeps an element at its distance from a side of the screen, whatever the screen's shape.
void Float(engine::GameObject* object, UIFloatingElement::UIFloatSide side,
           engine::Camera* camera) {
    auto* floating = object->AddComponent<UIFloatingElement>();
    floating->side = side;
    floating->cam = camera;
}

}  // namespace

void MenuTopBar::Build(MenuSceneParts& parts) {
    using Side = UIFloatingElement::UIFloatSide;
    engine::GameObject* bar =
        MenuKit::Node("GameUpBar", parts.menuNew, {0.0f, 318.0f, MenuSceneParts::kTopBarZ});
    parts.gameUpBar = bar;

    ButtonWithSound* back = MenuKit::IconButton("BackButton", bar, menus::MenuArt::BackArrow(),
                                                {-590.0f, 0.0f, 0.0f}, parts.controller, "Back");
    Float(&back->gameObject(), Side::Left, parts.camera);
    parts.backButton = &back->gameObject();

    // The counter strip: the cup total and the money.
    engine::GameObject* counts = MenuKit::Node("Counts", bar, {300.0f, 0.0f, 0.0f});
    // The strip floats as one object, so its panel, icons and numbers keep their places relative
    // to each other.
    Float(counts, Side::Right, parts.camera);
    // The panel spans x -125 to 125 at depth 0.5, behind its contents at 0. The coin ends at -6 +
    // 18 = 12, so the money, starting at 18, has 107 units before the edge.
    MenuKit::Panel("CountsBack", counts, {250.0f, 56.0f}, {0.0f, 0.0f, 0.5f});
    MenuKit::Quad("CupIcon", counts, {40.0f, 40.0f}, {-100.0f, 0.0f, 0.0f}, engine::Color::White(),
                  menus::MenuArt::Cup(3));
    engine::TextMesh* cups = MenuKit::Label("CupCount", counts, "0", 28.0f, {-74.0f, 0.0f, 0.0f},
                                            engine::TextAnchor::MiddleLeft);
    MenuKit::Quad("CoinIcon", counts, {36.0f, 36.0f}, {-6.0f, 0.0f, 0.0f}, engine::Color::White(),
                  menus::MenuArt::Coin());
    engine::TextMesh* gold = MenuKit::Label("GoldCount", counts, "0", 28.0f, {18.0f, 0.0f, 0.0f},
                                            engine::TextAnchor::MiddleLeft);
    auto* strip = counts->AddComponent<hud::BarUpController>();
    strip->cupCountLabel = cups;
    strip->goldCountLabel = gold;

    // Unlike back, garage and options get no target object here, only an action name.
    ButtonWithSound* garage = MenuKit::IconButton("GarageButton", bar, menus::MenuArt::Garage(),
                                                  {510.0f, 0.0f, 0.0f}, nullptr, "GoToGarage");
    Float(&garage->gameObject(), Side::Right, parts.camera);
    ButtonWithSound* options = MenuKit::IconButton("OptionsButton", bar, menus::MenuArt::Gear(),
                                                   {590.0f, 0.0f, 0.0f}, nullptr, "GoToOptions");
    Float(&options->gameObject(), Side::Right, parts.camera);
    parts.garageButton = &garage->gameObject();
    parts.optionsButton = &options->gameObject();
    // Targets run left to right as on screen. The counter strip is left out because it has no
    // button.
    parts.topBarRow.targets = {{back}, {garage}, {options}};
}

}  // namespace app
