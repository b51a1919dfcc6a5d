/*
 * Moves a shine stripe by writing one value to two material properties. StartShining begins a
 * sweep, Update advances it by elapsed game time and, at its end, schedules the next StartShining.
 */
#include "services/ads/ShineAdColony.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "foundation/ComponentScheduler.h"

namespace ads {

ShineAdColony::ShineAdColony() {
    RegisterAction("StartShining", [this] { StartShining(); });
}

void ShineAdColony::StartShining() {
    started = true;
    sweeping_ = true;
    sweepStart_ = engine::Time::time();
    val_ = kStartValue;
    Apply();
}

void ShineAdColony::StopShining() {
    // Cancels only a restart that is waiting out the pause; `stop` is what keeps a running sweep
    // from scheduling another.
    ComponentScheduler::CancelScheduled(*this, CS_TASK(ShineAdColony::StartShining));
}

void ShineAdColony::Update() {
    if (!sweeping_) {
        return;
    }
    const float elapsed = static_cast<float>(engine::Time::time() - sweepStart_);
    // A shineTime of 0 fails this test and parks at once, so the division is not reached. With
    // shineTime 1, 0.25 s gives 1.4 - 0.35 = 1.05.
    if (elapsed < shineTime) {
        val_ = kStartValue - elapsed / shineTime * kStartValue;
    } else {
        sweeping_ = false;
        val_ = kParkedValue;
        if (!stop) {
            ComponentScheduler::Schedule(*this, CS_TASK(ShineAdColony::StartShining),
                                         kPauseSeconds);
        }
    }
    Apply();
}

void ShineAdColony::Apply() {
    if (auto* renderer = gameObject().GetComponent<engine::RendererComponent>()) {
        engine::Material* material = renderer->material();
        material->SetFloat("_Progress", val_);
        material->SetMainTextureOffset({val_, 0.0f});
    }
}

}  // namespace ads
