/*
 * Animates three separate values of one material, each by its own routines. Sweep schedules
 * StartShining, which runs Sweep again; SelectShineRise leads into SelectShineFall, which either
 * loops or ends in AfterShine; GrayFade and ColorFade write the same value, so the grey setters
 * stop the rival fade first. The routines write through SetFloat, which does nothing without a
 * renderer.
 */
#include "menus/ItemShine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EventExtensions.h"
#include "menus/SelectMode.h"

namespace menus {

ItemShine::ItemShine() {
    RegisterAction("StartShining", [this] { StartShining(); });
    RegisterRoutine("Sweep", [this] { return Sweep(); });
    RegisterRoutine("SelectShineRise", [this] { return SelectShineRise(); });
    RegisterRoutine("SelectShineFall", [this] { return SelectShineFall(); });
    RegisterRoutine("GrayFade", [this] { return GrayFade(); });
    RegisterRoutine("ColorFade", [this] { return ColorFade(); });
}

void ItemShine::Start() {
    if (loopSelectShineOnCreation) {
        SelectShineStart();
    }
}

engine::Material* ItemShine::EffectMaterial() {
    auto* renderer = GetComponent<engine::RendererComponent>();
    return renderer != nullptr ? renderer->material() : nullptr;
}

void ItemShine::SetFloat(const char* name, float value) {
    if (engine::Material* m = EffectMaterial()) {
        m->SetFloat(name, value);
    }
}

void ItemShine::StartShining() {
    // Without a parentObj the item itself is tested. A refused start schedules no retry, so the
    // loop rests until StartShining is called again.
    const engine::GameObject* parent = parentObj ? parentObj.get() : &gameObject();
    if (parent == nullptr || !parent->activeInHierarchy() || !gameObject().activeInHierarchy()) {
        return;
    }
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(ItemShine::Sweep));
}

void ItemShine::StopShining() {
    // Between sweeps only the scheduled task keeps the loop alive, during one only the routine
    // does; both must go or the light would return.
    ComponentScheduler::CancelScheduled(*this, CS_TASK(ItemShine::StartShining));
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::Sweep));
    SetFloat("_Progress", kSweepParked);
}

engine::Routine ItemShine::Sweep() {
    // With shineTime 1, half a second in gives 0.5 * 1.4 = 0.7. A shineTime of 0 skips the loop,
    // so nothing is divided by it.
    for (float e = 0.0f; e < shineTime; e += engine::Time::deltaTime()) {
        SetFloat("_Progress", e / shineTime * kSweepEnd);
        co_await engine::NextFrame{};
    }
    SetFloat("_Progress", kSweepParked);
    // Read once at the end of a sweep: setting it during the rest still lets the sweep already
    // scheduled run.
    if (!stop) {
        ComponentScheduler::Schedule(*this, CS_TASK(ItemShine::StartShining), shineTime);
    }
}

void ItemShine::SelectShineStart() {
    if (!gameObject().activeInHierarchy()) {
        // Nothing to see: the pulse is over at once.
        SetFloat("_Amp", 1.0f);
        // A looping pulse on a hidden item ends here without AfterShine and needs a new
        // SelectShineStart once the item is visible.
        if (!selectShineLooped) {
            AfterShine();
        }
        return;
    }
    // A fall still under way would write "_Amp" against the new rise.
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::SelectShineFall));
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(ItemShine::SelectShineRise));
}

void ItemShine::SelectShineStop() {
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(ItemShine::SelectShineFall));
}

engine::Routine ItemShine::SelectShineRise() {
    for (float e = 0.0f; e < selectShineTime; e += engine::Time::deltaTime()) {
        SetFloat("_Amp", 1.0f + e / selectShineTime);
        co_await engine::NextFrame{};
    }
    SetFloat("_Amp", 2.0f);
    SelectShineStop();
}

engine::Routine ItemShine::SelectShineFall() {
    // Counts the remaining time down: with 0.15 s in all and 0.075 s left, "_Amp" is 1.5.
    for (float r = selectShineTime; r > 0.0f; r -= engine::Time::deltaTime()) {
        SetFloat("_Amp", 1.0f + r / selectShineTime);
        co_await engine::NextFrame{};
    }
    SetFloat("_Amp", 1.0f);
    if (selectShineLooped) {
        SelectShineStart();
    } else {
        AfterShine();
    }
}

void ItemShine::AfterShine() {
    EventExtensions::EventExtensions::Fire(afterShineEvent);
    // The item may have no parent, or one without a SelectMode; the event above is fired either
    // way.
    if (engine::Transform* parent = transform().parent()) {
        if (auto* select = parent->gameObject().GetComponent<SelectMode>()) {
            select->StopEvents();
        }
    }
}

void ItemShine::SetColor(float value) {
    // A running fade would overwrite the value on its next frame.
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::GrayFade));
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::ColorFade));
    SetFloat("_Grayscale", value);
}

void ItemShine::SetGraySmooth() {
    if (!gameObject().activeInHierarchy()) {
        // A fade on a hidden item would not be seen, so the end value is set directly.
        SetColor(1.0f);
        return;
    }
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::ColorFade));
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(ItemShine::GrayFade));
}

void ItemShine::SetColorSmooth() {
    if (!gameObject().activeInHierarchy()) {
        SetColor(0.0f);
        return;
    }
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(ItemShine::GrayFade));
    ComponentScheduler::RestartRoutine(*this, CS_ROUTINE(ItemShine::ColorFade));
}

engine::Routine ItemShine::GrayFade() {
    for (float e = 0.0f; e < kGrayFadeSeconds; e += engine::Time::deltaTime()) {
        SetFloat("_Grayscale", e / kGrayFadeSeconds);
        co_await engine::NextFrame{};
    }
    SetFloat("_Grayscale", 1.0f);
}

engine::Routine ItemShine::ColorFade() {
    const engine::Material* m = EffectMaterial();
    // Fading from the present value avoids a jump when GrayFade was cut short: from 0.6, half the
    // time gives 0.3.
    const float from = m != nullptr ? m->GetFloat("_Grayscale") : 1.0f;
    for (float e = 0.0f; e < kColorFadeSeconds; e += engine::Time::deltaTime()) {
        SetFloat("_Grayscale", from * (1.0f - e / kColorFadeSeconds));
        co_await engine::NextFrame{};
    }
    SetFloat("_Grayscale", 0.0f);
}

}  // namespace menus
