#pragma once

#include "engine/core/Ref.h"
#include "foundation/TouchDispatcher.h"
#include "foundation/Touchable.h"

// The menus' touch dispatcher. It follows only the first touch on the screen (index 0) and
// switches the device's multi-touch off when created. A touch that begins on a Touchable holds
// it: the drags and the release of that touch go to it, wherever the finger has moved.
//
// A touch that begins while a target is still held means the held touch's end was never seen
// (the dispatcher's object was switched off directly, not through Toggle); the held target
// gets its touch-up first, so it is never left pressed, and then the new touch is served.
class STouchSCamController : public TouchDispatcher {
public:
    // The target of the current touch, if any.
    engine::Ref<Touchable> touchedObject;

    void Awake() override;
    void Update() override;

    // Switches the dispatcher's object on or off; switching off releases a held target.
    void Toggle(bool enable);

private:
    void Release();
};
