#pragma once

#include "menus/OverlayPane.h"

namespace menus {

// The options: the steering method and the music and sound volumes, on two pages. Opens over
// a career screen or the garage (OverlayPane); its settings are stored as they change.
class OptionsPane : public OverlayPane {
public:
    static constexpr float kSlideOutFromUpBarX = -1800.0f;

    static inline OptionsPane* instance = nullptr;

    // Scene setting: the garage it can cover.
    engine::Ref<engine::GameObject> garage;

    OptionsPane();
    void Awake() override;
    void OnDestroy() override;

    void GoToOptions();
    // The garage opens over the options: its boxes leave to the left.
    void SlideOutFromUpBar();
};

}  // namespace menus
