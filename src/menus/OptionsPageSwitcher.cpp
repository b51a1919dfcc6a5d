/*
 * Switches between two option pages by setting the label colour, checkbox material and active
 * state of both on each change. Awake takes the selected colour from the scene and then opens the
 * controls page.
 */
#include "menus/OptionsPageSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"

namespace menus {

OptionsPageSwitcher::OptionsPageSwitcher() {
    RegisterAction("SwitchToControlsPage", [this] { SwitchToControlsPage(); });
    RegisterAction("SwitchToSoundPage", [this] { SwitchToSoundPage(); });
}

void OptionsPageSwitcher::Awake() {
    // Must come before the first switch, which paints the sound label black and would lose the
    // colour. Without that label the default white stays.
    if (soundPageLabel) {
        selectedTextColor_ = soundPageLabel->color;
    }
    SwitchToControlsPage();
}

void OptionsPageSwitcher::SwitchToControlsPage() {
    Show(true);
}

void OptionsPageSwitcher::SwitchToSoundPage() {
    Show(false);
}

void OptionsPageSwitcher::Show(bool controls) {
    // Each part is checked separately, so a tab lacking a label or checkbox still switches its
    // page.
    const auto tab = [this](engine::TextMesh* label, engine::RendererComponent* box,
                            engine::GameObject* page, bool on) {
        if (label != nullptr) {
            label->color = on ? selectedTextColor_ : engine::Color::Black();
        }
        if (box != nullptr) {
            box->SetSharedMaterial(on ? checkboxOnMat : checkboxOffMat);
        }
        if (page != nullptr) {
            page->SetActive(on);
        }
    };
    tab(controlsPageLabel.get(), controlsPageCheckbox.get(), controlsPage.get(), controls);
    tab(soundPageLabel.get(), soundPageCheckbox.get(), soundPage.get(), !controls);
}

}  // namespace menus
