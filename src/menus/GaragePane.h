#pragma once

#include <vector>

#include "menus/OverlayPane.h"

namespace engine {
class RendererComponent;
}
namespace vehicle {
class CarDetails;
}

namespace menus {

class CarLock;

// The garage: all fifteen cars with their pictures, stat bars and locks; car k is car k mod 3
// of season k div 3 + 1. A tap on a locked car of an open season buys it (GarageCarUnlock).
// Opens over a career screen or the options (OverlayPane); back first closes the
// not-enough-money popup.
class GaragePane : public OverlayPane {
public:
    static constexpr int kCarCount = 15;
    static constexpr float kSlideOutToRightX = -11737.0f;

    static inline GaragePane* instance = nullptr;

    // Scene settings, per car.
    std::vector<engine::Ref<vehicle::CarDetails>> carDetails;
    std::vector<engine::Ref<engine::RendererComponent>> statAccel;
    std::vector<engine::Ref<engine::RendererComponent>> statSpeed;
    std::vector<engine::Ref<engine::RendererComponent>> statHandling;
    std::vector<engine::Ref<engine::RendererComponent>> pictures;
    // One per car that can be bought, cars 2 to 15.
    std::vector<engine::Ref<CarLock>> carLock;
    engine::Ref<engine::GameObject> options;
    engine::Ref<engine::GameObject> noCashPopup;

    GaragePane();
    void Awake() override;
    void OnDestroy() override;

    void GoToGarage();
    void Back() override;
    // The options open over the garage: its boxes leave to the left.
    void SlideOutToRight();
    void CloseNoCash();
};

}  // namespace menus
