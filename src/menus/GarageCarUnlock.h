#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace menus {

class Roller;

// A garage car's touch target. A tap asks the car's lock to unlock it (buying it); a finger
// that moves scrolls the garage's list instead, so the list can be dragged anywhere.
class GarageCarUnlock : public Touchable {
public:
    // Finger travel (pixels) past which a press is a scroll, not a tap.
    static constexpr float kTapSlopPixels = 12.0f;

    engine::Ref<Roller> roller;

    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;

private:
    glm::vec2 pressedAt_{0.0f};
    bool scrolled_ = false;
};

}  // namespace menus
