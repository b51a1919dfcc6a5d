/*
 * With tilt steering, swaps this help label for the left-hand one at Start; otherwise leaves both
 * as they are.
 */
#include "vehicle/SetSteeringHelpPos.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"

namespace vehicle {

void SetSteeringHelpPos::Start() {
    if (!career::Options::SteeringWithGyro()) {
        return;
    }
    if (brakeLeft != nullptr) {
        brakeLeft->SetActive(true);
    }
    gameObject().SetActive(false);
}

}  // namespace vehicle
