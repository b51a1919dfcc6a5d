#include "menus/GarageCarUnlock.h"

#include "engine/core/GameObject.h"
#include "menus/CarLock.h"

namespace menus {

void GarageCarUnlock::OnTouchDown() {
    if (auto* lock = GetComponent<CarLock>()) {
        lock->TryPerformUnlock();
    }
}

}  // namespace menus
