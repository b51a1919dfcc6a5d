/*
 * Adds to the overlay pane a shared instance, an action that opens it and a way out to the left.
 */
#include "menus/OptionsPane.h"

#include "engine/core/GameObject.h"
#include "menus/GaragePane.h"

namespace menus {

OptionsPane::OptionsPane() {
    RegisterAction("GoToOptions", [this] { GoToOptions(); });
}

void OptionsPane::Awake() {
    OverlayPane::Awake();
    instance = this;
}

void OptionsPane::OnDestroy() {
    // Clears the pointer only if it is still this pane, so a pane that has since taken its place
    // stays registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void OptionsPane::GoToOptions() {
    // Opening twice would slide the covered screen out again and restart the slide in.
    if (gameObject().activeSelf()) {
        return;
    }
    // Runs only if Open finds the garage to be the screen covered.
    Open(garage.get(), [] {
        if (GaragePane::instance != nullptr) {
            GaragePane::instance->SlideOutToRight();
        }
    });
}

void OptionsPane::SlideOutFromUpBar() {
    SlideBoxesOut(kSlideOutFromUpBarX);
}

}  // namespace menus
