/*
 * With gyro steering, moves the label at Awake and anchors it afresh; a label without a
 * UIFloatingElement is only moved, and other steering changes nothing.
 */
#include "hud/UIHelpBrake.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "foundation/TransformExtensions.h"
#include "foundation/UIFloatingElement.h"

namespace hud {

void UIHelpBrake::Awake() {
    if (!career::Options::SteeringWithGyro()) {
        return;
    }
    TransformExtensions::SetLocalPositionX(transform(), kTiltX);
    if (auto* anchor = GetComponent<UIFloatingElement>()) {
        anchor->side = UIFloatingElement::UIFloatSide::Left;
        anchor->Apply();
    }
}

}  // namespace hud
