/*
 * Tells a tap from a scroll: touch down stores the press point, a long enough drag marks the press
 * as a scroll, and touch up reaches the lock only if that mark is unset.
 */
#include "menus/GarageCarUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "menus/CarLock.h"
#include "menus/Roller.h"

namespace menus {

namespace {

glm::vec2 FingerAt() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : glm::vec2(0.0f);
}

}  // namespace

void GarageCarUnlock::OnTouchDown() {
    pressedAt_ = FingerAt();
    scrolled_ = false;
    if (roller) {
        roller->Pressed(pressedAt_);
    }
}

void GarageCarUnlock::OnTouchDrag() {
    const glm::vec2 at = FingerAt();
    // Distance from the press point, not the path travelled; a finger that returns still counts as
    // scrolling.
    if (glm::length(at - pressedAt_) > kTapSlopPixels) {
        scrolled_ = true;
    }
    if (roller) {
        roller->Dragged(at);
    }
}

void GarageCarUnlock::OnTouchUp() {
    if (roller) {
        roller->Released();
    }
    if (!scrolled_) {
        if (auto* lock = GetComponent<CarLock>()) {
            lock->TryPerformUnlock();
        }
    }
}

}  // namespace menus
