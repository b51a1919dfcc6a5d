/*
 * Turns touches into a flag that can be polled; with keepPressed true, neither touch nor release
 * changes it.
 */
#include "foundation/BoolButton.h"

BoolButton::BoolButton(bool keepPressed) : isPressed(keepPressed), keepPressed(keepPressed) {}

void BoolButton::Awake() {
    isPressed = keepPressed;
}

void BoolButton::OnTouchDown(glm::vec2 /*position*/) {
    isPressed = true;
}

void BoolButton::OnTouchUp() {
    isPressed = keepPressed;
}
