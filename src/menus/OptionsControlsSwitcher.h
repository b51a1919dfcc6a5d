#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RendererComponent;
}  // namespace engine

namespace menus {

// The steering chooser of the options. It shows the steering method in use
// (career::Options::SteeringWithGyro) whenever it becomes active and after each choice: the
// chosen method's picture glows ("_Amp" 2, the others 1) and only the other methods show their
// select prompts.
class OptionsControlsSwitcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> tiltSelect;
    engine::Ref<engine::GameObject> swipeRightSelect;
    engine::Ref<engine::GameObject> swipeLeftSelect;
    engine::Ref<engine::RendererComponent> tiltRenderer;
    engine::Ref<engine::RendererComponent> swipeRightRenderer;
    engine::Ref<engine::RendererComponent> swipeLeftRenderer;

    OptionsControlsSwitcher();
    void OnEnable() override;
    void SwipeChosenAction();
    void TiltChosenAction();
    void Refresh();
};

}  // namespace menus
