#include "foundation/MTouchSCamController.h"

#include <vector>

#include "engine/input/Input.h"

void MTouchSCamController::Awake() {
    engine::Input::SetMultiTouchEnabled(true);
}

void MTouchSCamController::Update() {
    // A copy: a target's callback may do anything, the touches of this frame stay as they were.
    const std::vector<engine::Touch> touches = engine::Input::touches();
    for (const engine::Touch& touch : touches) {
        // A target switched the dispatcher off (Toggle): the remaining touches go nowhere.
        if (!isActiveAndEnabled()) {
            break;
        }
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                Began(touch);
                break;
            case engine::TouchPhase::Moved:
                Moved(touch);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                Ended(touch);
                break;
        }
    }
    touchedObject.reset();
}

void MTouchSCamController::Began(const engine::Touch& touch) {
    // A stale entry of this finger: release its target as its lost end would have.
    Ended(touch);
    engine::GameObject* hit = HitObject(touch.position);
    MultiTouchable* target = hit != nullptr ? hit->GetComponent<MultiTouchable>() : nullptr;
    if (target == nullptr) {
        return;
    }
    touchedObject = target;
    // Entered before the call, so a Clear from inside it releases this finger too.
    touchedObjects[touch.fingerId] = touchedObject;
    target->OnTouchDown(touch.position);
}

void MTouchSCamController::Moved(const engine::Touch& touch) {
    auto it = touchedObjects.find(touch.fingerId);
    if (it == touchedObjects.end()) {
        return;
    }
    MultiTouchable* target = Live(it->second);
    if (target == nullptr) {
        touchedObjects.erase(it);
        return;
    }
    touchedObject = it->second;
    target->OnTouchDrag(touch.position);
}

void MTouchSCamController::Ended(const engine::Touch& touch) {
    auto it = touchedObjects.find(touch.fingerId);
    if (it == touchedObjects.end()) {
        return;
    }
    // Removed before the call, so the target's touch-up cannot see or release it twice.
    const engine::Ref<MultiTouchable> held = it->second;
    touchedObjects.erase(it);
    if (MultiTouchable* target = Live(held)) {
        touchedObject = held;
        target->OnTouchUp();
    }
}

void MTouchSCamController::Toggle(bool enable) {
    if (!enable) {
        Clear();
    }
    gameObject().SetActive(enable);
}

void MTouchSCamController::Clear() {
    // Emptied first: a touch-up that calls back into the dispatcher finds nothing to repeat.
    const auto held = std::move(touchedObjects);
    touchedObjects.clear();
    for (const auto& [fingerId, ref] : held) {
        if (MultiTouchable* target = Live(ref)) {
            target->OnTouchUp();
        }
    }
}
