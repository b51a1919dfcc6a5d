/*
 * Turns a touch into a call by name on another component, made through the scheduler.
 */
#include "foundation/Button.h"

#include "foundation/ComponentScheduler.h"

void Button::OnTouchDown() {
    engine::Component* target = control.get();
    if (target != nullptr && !target->isBeingDestroyed()) {
        ComponentScheduler::Schedule(*target, methodToCall, 0.0f);
    }
}
