#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace menus {

// The two tabs of the options: the page shown has its label in the selected colour (the
// sound label's colour when the switcher is created) and its checkbox ticked; the other is
// black and unticked. The controls page shows first.
class OptionsPageSwitcher : public engine::Component {
public:
    std::shared_ptr<engine::Material> checkboxOnMat;
    std::shared_ptr<engine::Material> checkboxOffMat;
    engine::Ref<engine::TextMesh> soundPageLabel;
    engine::Ref<engine::RendererComponent> soundPageCheckbox;
    engine::Ref<engine::GameObject> soundPage;
    engine::Ref<engine::TextMesh> controlsPageLabel;
    engine::Ref<engine::RendererComponent> controlsPageCheckbox;
    engine::Ref<engine::GameObject> controlsPage;

    OptionsPageSwitcher();
    void Awake() override;
    void SwitchToControlsPage();
    void SwitchToSoundPage();

private:
    void Show(bool controls);

    engine::Color selectedTextColor_ = engine::Color::White();
};

}  // namespace menus
