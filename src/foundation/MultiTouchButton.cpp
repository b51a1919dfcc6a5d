/*
 * Schedules the configured method with zero delay, unless the control is gone or being destroyed.
 */
#include "foundation/MultiTouchButton.h"

#include "foundation/ComponentScheduler.h"

void MultiTouchButton::OnTouchDown(glm::vec2 /*position*/) {
    engine::Component* target = control.get();
    if (target != nullptr && !target->isBeingDestroyed()) {
        ComponentScheduler::Schedule(*target, methodToCall, 0.0f);
    }
}
