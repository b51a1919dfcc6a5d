/*
 * Forwards touch callbacks to the roller, reading the first touch's position at the moment of each
 * press or drag; without a roller set, touches are ignored.
 */
#include "menus/RollerControl.h"

#include "engine/input/Input.h"

namespace menus {

namespace {

glm::vec2 Pointer() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : glm::vec2(0.0f);
}

}  // namespace

void RollerControl::OnTouchDown() {
    if (roller) {
        roller->Pressed(Pointer());
    }
}

void RollerControl::OnTouchDrag() {
    if (roller) {
        roller->Dragged(Pointer());
    }
}

void RollerControl::OnTouchUp() {
    if (roller) {
        roller->Released();
    }
}

}  // namespace menus
