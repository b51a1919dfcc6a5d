/*
 * Publishes the scene's control set through a static pointer from construction on, and moves the
 * handbrake at Start when tilt steering is on.
 */
#include "vehicle/MobileControllerButtons.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "foundation/BoolButton.h"

namespace vehicle {

MobileControllerButtons::MobileControllerButtons() {
    instance = this;
}

void MobileControllerButtons::OnDestroy() {
    // A newer set may have taken the pointer already, and destroying the old one must not clear
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

void MobileControllerButtons::Start() {
    if (career::Options::SteeringWithGyro() && handbrakeButton != nullptr &&
        tiltHandbrakeSpot != nullptr) {
        handbrakeButton->transform().SetLocalPosition(tiltHandbrakeSpot->localPosition());
    }
}

}  // namespace vehicle
