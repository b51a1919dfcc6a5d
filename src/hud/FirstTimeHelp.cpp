/*
 * Blinks a hint by letting Blink schedule its own next call: it flips the hint each time and stops
 * once enough hides are counted.
 */
#include "hud/FirstTimeHelp.h"

#include "engine/core/GameObject.h"
#include "foundation/ComponentScheduler.h"
#include "setup/Global.h"

namespace hud {

FirstTimeHelp::FirstTimeHelp() {
    RegisterAction("Blink", [this] { Blink(); });
}

void FirstTimeHelp::Init() {
    if (setup::Global::isTrialRace) {
        ComponentScheduler::Reschedule(*this, CS_TASK(FirstTimeHelp::Blink), kFirstBlinkSeconds);
    }
}

void FirstTimeHelp::Blink() {
    engine::GameObject* shown = hint.get();
    // Without a hint nothing more is scheduled, so the chain ends here.
    if (shown == nullptr) {
        return;
    }
    if (shown->activeSelf()) {
        shown->SetActive(false);
        // Counts hides, not shows, so the chain can only end with the hint off.
        if (++blinkTimes < kBlinks) {
            ComponentScheduler::Schedule(*this, CS_TASK(FirstTimeHelp::Blink), kHiddenSeconds);
        }
        return;
    }
    shown->SetActive(true);
    ComponentScheduler::Schedule(*this, CS_TASK(FirstTimeHelp::Blink), kShownSeconds);
}

}  // namespace hud
