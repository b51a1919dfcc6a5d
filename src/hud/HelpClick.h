#pragma once

#include "engine/core/Ref.h"
#include "foundation/MultiTouchable.h"

namespace hud {

class HelpController;

// On each help card, over the whole screen: a finger (or the mouse) going down anywhere, or
// the "Submit" button (Enter, space, a gamepad's A) pressed while the card shows, closes the
// card. The card's collider lies in front of the driving controls, so the tap reaches nothing
// else. For its first kGraceSeconds of real time a card ignores both: a tap or a handbrake
// press meant for the race must not close it before it has been seen.
class HelpClick : public MultiTouchable {
public:
    static constexpr const char* kSubmitButton = "Submit";
    static constexpr double kGraceSeconds = 0.3;

    engine::Ref<HelpController> helpController;

    void OnEnable() override;
    void Update() override;
    void OnTouchDown(glm::vec2 position) override;

private:
    double shownAt_ = 0.0;  // real seconds
};

}  // namespace hud
