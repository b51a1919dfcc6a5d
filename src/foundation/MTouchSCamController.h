#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "foundation/MultiTouchable.h"
#include "foundation/TouchDispatcher.h"

// The race controls' touch dispatcher: every finger is followed on its own by its finger id,
// so one finger can hold a pedal while another steers. It switches the device's multi-touch
// on when created. A finger that goes down on a MultiTouchable is tied to it for its whole
// life: its drags and its release go there even after it has slid off. A finger that lands on
// nothing, or on an object without a target, is not followed. A target destroyed while held
// receives nothing further; its finger's entry goes at that finger's next move or release.
//
// A finger id that begins while still tracked means its end was never seen (the object was
// switched off directly instead of through Toggle, and the finger lifted meanwhile). The old
// target gets its touch-up, so a pedal is not left pressed, and the new touch is then served
// as any other; the other fingers are not affected.
class MTouchSCamController : public TouchDispatcher {
public:
    // The target being served (scratch during the dispatch).
    engine::Ref<MultiTouchable> touchedObject;
    // Finger id -> the target that finger went down on.
    std::map<int, engine::Ref<MultiTouchable>> touchedObjects;

    void Awake() override;
    void Update() override;

    // Switches the dispatcher's object on or off; switching off releases every held target.
    void Toggle(bool enable);
    // Touch-up to every held target, then forgets them all.
    void Clear();

private:
    void Began(const engine::Touch& touch);
    void Moved(const engine::Touch& touch);
    void Ended(const engine::Touch& touch);
};
