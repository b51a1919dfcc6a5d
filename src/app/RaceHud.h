#pragma once

namespace engine {
class GameObject;
}
namespace hud {
class UIControl;
}

namespace app {

// The race scene's heads-up display: an orthographic camera that sees only the HUD layer and
// the labels, panels and overlays the interface controller shows and hides, each a text
// mesh on that layer. Which of them are visible is the controller's business; the builder
// leaves every mode's panel hidden and the core displays shown.
class RaceHud {
public:
    static constexpr const char* kRootName = "HUD";
    static constexpr const char* kCameraName = "HUD Camera";
    // Far above every track, out of the race cameras' way.
    static constexpr float kHeight = 2000.0f;
    static constexpr float kViewHalfHeight = 5.0f;

    // The HUD root carrying the UIControl, with its settings set, and the driving controls.
    static hud::UIControl* Build();
};

}  // namespace app
