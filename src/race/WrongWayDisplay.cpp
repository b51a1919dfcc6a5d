/*
 * Blinks a cached set of child renderers through a repeating scheduled task. Awake fills the
 * cache, Play resets the counter and reschedules, and Blink counts its own calls and cancels the
 * task at the last flip.
 */
#include "race/WrongWayDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "foundation/ComponentScheduler.h"

namespace race {

WrongWayDisplay::WrongWayDisplay() {
    RegisterAction("Blink", [this] { Blink(); });
}

void WrongWayDisplay::Awake() {
    for (engine::RendererComponent* renderer :
         gameObject().GetComponentsInChildren<engine::RendererComponent>(true)) {
        renderers_.emplace_back(renderer);
    }
}

void WrongWayDisplay::Play() {
    blinkCount_ = 0;
    ComponentScheduler::RescheduleRepeating(*this, CS_TASK(WrongWayDisplay::Blink),
                                            kFirstBlinkSeconds, kBlinkSeconds);
}

void WrongWayDisplay::Blink() {
    for (const auto& renderer : renderers_) {
        if (renderer) {
            renderer->SetEnabled(!renderer->enabled());
        }
    }
    if (++blinkCount_ < kFlips) {
        return;
    }
    ComponentScheduler::CancelScheduled(*this, CS_TASK(WrongWayDisplay::Blink));
    // Forces a known end state: flipping only inverts, so a renderer that was enabled when Play
    // began would be enabled again after six flips.
    for (const auto& renderer : renderers_) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
}

}  // namespace race
