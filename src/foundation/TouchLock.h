#pragma once

#include "engine/core/Component.h"

// Blocks every touch while the menus move panes. It works only by being there: its object
// carries a collider covering the screen on the touch layers and no touch target, so while
// the object is active the nearest hit of every touch ray is the lock and no target is found.
// Locking is switching that object on; unlocking switches it off.
class TouchLock : public engine::Component {
public:
    // The lock of the menus; set as soon as a lock is created, active or not.
    static inline TouchLock* instance = nullptr;

    TouchLock();
    ~TouchLock() override;

    void Init();
    // true blocks touches, false lets them through.
    void ToggleLock(bool option);
};
