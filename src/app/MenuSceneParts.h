#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "menus/MenuFocus.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace menus {
class MenuController;
class PaneSwipeNew;
}  // namespace menus

namespace app {

// What the screens of the menu scene share while they are built: the controller the buttons
// call, the roots the screens hang under, the menu camera, and the keyboard focus rows each
// screen adds for itself.
struct MenuSceneParts {
    // Depths, nearer the camera (at z -100) for smaller z.
    static constexpr float kBackdropZ = 60.0f;
    static constexpr float kScreenZ = 10.0f;
    static constexpr float kTopBarZ = 4.0f;
    static constexpr float kOverlayZ = 0.0f;
    static constexpr float kPopupZ = -20.0f;
    static constexpr float kMarkerZ = -30.0f;
    static constexpr float kLockZ = -40.0f;

    menus::MenuController* controller = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* menuNew = nullptr;
    engine::GameObject* menuOld = nullptr;
    engine::GameObject* gameUpBar = nullptr;
    engine::GameObject* backButton = nullptr;
    engine::GameObject* garageButton = nullptr;
    engine::GameObject* optionsButton = nullptr;
    engine::GameObject* seasonSelect = nullptr;
    engine::GameObject* stageSelect = nullptr;
    engine::GameObject* carSelect = nullptr;
    engine::GameObject* garage = nullptr;
    engine::GameObject* options = nullptr;
    // The top bar's buttons as a focus row, put first on every career screen.
    menus::MenuFocus::Row topBarRow;
    std::vector<menus::MenuFocus::Screen> focusScreens;
};

}  // namespace app
