/*
 * Passes the screen's first touch to the target it began on, remembered in touchedObject between
 * frames. Touch-down sets that reference and Release clears it. A new touch, the end of a touch
 * and switching off all go through Release, so a live target gets one touch-up per hold.
 */
#include "foundation/STouchSCamController.h"

#include "engine/input/Input.h"

void STouchSCamController::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
}

void STouchSCamController::Update() {
    if (engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            Release();
            engine::GameObject* hit = HitObject(touch.position);
            if (hit == nullptr) {
                // Release has already emptied touchedObject, so the later moves of this touch
                // reach no target.
                return;
            }
            touchedObject = hit->GetComponent<Touchable>();
            if (Touchable* target = Live(touchedObject)) {
                target->OnTouchDown();
            }
            break;
        }
        case engine::TouchPhase::Moved:
            if (Touchable* target = Live(touchedObject)) {
                target->OnTouchDrag();
            }
            break;
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            Release();
            break;
    }
}

void STouchSCamController::Toggle(bool enable) {
    if (!enable) {
        // Done before the object goes inactive, because Update would no longer see the touch end.
        Release();
    }
    gameObject().SetActive(enable);
}

void STouchSCamController::Release() {
    // Forget first: the target's touch-up may start the next touch's work.
    Touchable* target = Live(touchedObject);
    touchedObject.reset();
    if (target != nullptr) {
        target->OnTouchUp();
    }
}
