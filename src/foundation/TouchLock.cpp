/*
 * Tracks the current lock in a static pointer and switches its object.
 */
#include "foundation/TouchLock.h"

#include "engine/core/GameObject.h"

TouchLock::TouchLock() {
    instance = this;
}

TouchLock::~TouchLock() {
    // A newer lock may already hold instance; leave it.
    if (instance == this) {
        instance = nullptr;
    }
}

void TouchLock::Init() {
    instance = this;
}

void TouchLock::ToggleLock(bool option) {
    gameObject().SetActive(option);
}
