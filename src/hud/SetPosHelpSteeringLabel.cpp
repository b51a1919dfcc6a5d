/*
 * Reads the steering option once, in Awake, so switching it later does not move a label that
 * already exists.
 */
#include "hud/SetPosHelpSteeringLabel.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "foundation/TransformExtensions.h"
#include "foundation/UIFloatingElement.h"

namespace hud {

void SetPosHelpSteeringLabel::Awake() {
    if (career::Options::SteeringWithGyro()) {
        TransformExtensions::SetLocalPositionX(transform(), kTiltX);
        UIFloatingElement::RemoveFrom(gameObject());
    }
}

}  // namespace hud
