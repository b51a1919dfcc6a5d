#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// On the HUD's in-race help panel: each time the panel shows, it explains the steering the
// player has chosen, the tilt picture and its backdrop with tilt steering, the slider's
// explanation with the slider.
class IngameHelp : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::GameObject> steerTilt;
    engine::Ref<engine::GameObject> steerTiltBG;
    engine::Ref<engine::GameObject> steerSwipe;

    void OnEnable() override;
};

}  // namespace hud
