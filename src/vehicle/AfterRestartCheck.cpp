/*
 * Runs the ghost phase of a car after a reset. Restart replaces any running pulse, and PulseStart
 * then starts two independent chains of scheduled tasks: PulseOff and PulseOn call each other to
 * blink, and ChangeCarLayerBack waits for the space to clear. The trigger callbacks keep trigCnt
 * and isCol up to date, and isCol is what holds the ghost phase open. PulseStop is the shared way
 * out, and it puts back visibility, layer and shadow.
 */
#include "vehicle/AfterRestartCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/RendererComponent.h"
#include "foundation/ComponentScheduler.h"
#include "vehicle/ShadowController.h"

namespace vehicle {

AfterRestartCheck* AfterRestartCheck::Restart(engine::GameObject& car) {
    if (auto* running = car.GetComponent<AfterRestartCheck>()) {
        // The old pulse must wind down before it is destroyed: its tasks are cancelled, its
        // trigger dropped and the body's layer put back, so the new pulse starts from a normal
        // car.
        running->PulseStop();
        engine::DestroyImmediate(running);
    }
    auto* pulse = car.AddComponent<AfterRestartCheck>();
    pulse->PulseStart();
    // The layer is restored through carToChange, which SetUp finds from a box collider, so the
    // first solid mesh collider must sit on that same object for the body to leave the restart
    // layer again.
    for (engine::MeshCollider* collider : car.GetComponentsInChildren<engine::MeshCollider>(true)) {
        if (!collider->isTrigger()) {
            collider->gameObject().SetLayer(kRestartLayer);
            break;
        }
    }
    return pulse;
}

AfterRestartCheck::AfterRestartCheck() {
    RegisterAction("PulseOn", [this] { PulseOn(); });
    RegisterAction("PulseOff", [this] { PulseOff(); });
    RegisterAction("ChangeCarLayerBack", [this] { ChangeCarLayerBack(); });
}

void AfterRestartCheck::Awake() {
    SetUp();
}

void AfterRestartCheck::SetUp() {
    // Both Awake and PulseStart come here in either order; without the guard the car would get a
    // second trigger box.
    if (setUp_) {
        return;
    }
    setUp_ = true;
    // The collision body's box; a pulse's trigger still waiting for removal is not it.
    for (engine::BoxCollider* box :
         gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (!box->isTrigger() && !box->isBeingDestroyed()) {
            carToChange = &box->gameObject();
            break;
        }
    }
    auto* trigger = gameObject().AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(kTriggerSize);
    trigger->SetCenter(kTriggerCenter);
    col = trigger;
    CollectMeshes();
    if (auto* shadowController = GetComponent<ShadowController>()) {
        shadow = shadowController->shadow;
    }
}

void AfterRestartCheck::Update() {
    // Resets isCol when the count is at zero, so a stale flag cannot keep the car a ghost.
    if (trigCnt <= 0) {
        trigCnt = 0;
        isCol = false;
    }
}

bool AfterRestartCheck::IsOtherCar(const engine::Collider& other) const {
    const engine::GameObject& object = other.gameObject();
    // A car that is itself a ghost has its body on layer 28, not 30, so two restarting cars do not
    // hold each other up. The child test leaves out this car's own colliders.
    return object.layer() == carLayer && !object.transform().IsChildOf(transform());
}

void AfterRestartCheck::OnTriggerEnter(engine::Collider& other) {
    if (IsOtherCar(other)) {
        ++trigCnt;
        isCol = true;
    }
}

void AfterRestartCheck::OnTriggerExit(engine::Collider& other) {
    if (!IsOtherCar(other)) {
        return;
    }
    // One car may bring several colliders: with two inside, the first exit leaves the count at 1
    // and isCol set, and the second clears both. An exit without a counted entry cannot push the
    // count below zero.
    if (trigCnt <= 1) {
        trigCnt = 0;
        isCol = false;
    } else {
        --trigCnt;
    }
}

void AfterRestartCheck::CollectMeshes() {
    meshes.clear();
    for (engine::RendererComponent* renderer :
         gameObject().GetComponentsInChildren<engine::RendererComponent>(true)) {
        meshes.emplace_back(renderer);
    }
}

void AfterRestartCheck::SetMeshesEnabled(bool enabled) {
    if (meshes.empty()) {
        CollectMeshes();
    }
    for (const auto& mesh : meshes) {
        // A renderer may have been destroyed since it was collected, hence the null test.
        if (engine::RendererComponent* renderer = mesh.get()) {
            renderer->SetEnabled(enabled);
        }
    }
}

void AfterRestartCheck::SetShadowActive(bool active) {
    if (!shadow) {
        if (auto* shadowController = GetComponent<ShadowController>()) {
            shadow = shadowController->shadow;
        }
    }
    if (engine::GameObject* blob = shadow.get()) {
        blob->SetActive(active);
    }
}

void AfterRestartCheck::RemoveTrigger() {
    if (engine::BoxCollider* trigger = col.get()) {
        engine::Destroy(trigger);
    }
    col.reset();
}

void AfterRestartCheck::PulseStart() {
    // Started inside a scene build, before Awake.
    SetUp();
    isRestarting = true;
    stop = false;
    // Collected afresh, since SetUp may have run long before and parts may have been added since.
    CollectMeshes();
    if (!meshes.empty()) {
        PulseOff();
    }
    SetShadowActive(false);
    // Hidden from 0 to 0.5 s, shown to 1 s and so on; at 4 s this task makes its first attempt to
    // end the pulse.
    ComponentScheduler::Schedule(*this, CS_TASK(AfterRestartCheck::ChangeCarLayerBack),
                                 kGhostSeconds);
}

void AfterRestartCheck::PulseOff() {
    SetMeshesEnabled(false);
    SetShadowActive(false);
    ComponentScheduler::Schedule(*this, CS_TASK(AfterRestartCheck::PulseOn), kBlinkSeconds);
}

void AfterRestartCheck::PulseOn() {
    SetMeshesEnabled(true);
    SetShadowActive(true);
    // With stop set, the blink settles on the visible half: PulseOn repeats itself and the car is
    // not hidden again.
    if (stop) {
        ComponentScheduler::Schedule(*this, CS_TASK(AfterRestartCheck::PulseOn), kBlinkSeconds);
    } else {
        ComponentScheduler::Schedule(*this, CS_TASK(AfterRestartCheck::PulseOff), kBlinkSeconds);
    }
}

void AfterRestartCheck::ChangeCarLayerBack(engine::GameObject* carObject) {
    if (carObject != nullptr) {
        carToChange = carObject;
    }
    ChangeCarLayerBack();
}

void AfterRestartCheck::ChangeCarLayerBack() {
    if (isCol) {
        // The blink chain is left running meanwhile, so the car still looks like a ghost while it
        // waits.
        ComponentScheduler::Schedule(*this, CS_TASK(AfterRestartCheck::ChangeCarLayerBack),
                                     kRecheckSeconds);
        return;
    }
    RemoveTrigger();
    if (engine::GameObject* body = carToChange.get()) {
        body->SetLayer(carLayer);
    }
    stop = true;
    PulseStop();
    engine::Destroy(this);
}

void AfterRestartCheck::PulseStop() {
    // The tasks are cancelled first; a PulseOff left pending would hide the car again after it was
    // restored.
    ComponentScheduler::CancelScheduled(*this, CS_TASK(AfterRestartCheck::PulseOff));
    ComponentScheduler::CancelScheduled(*this, CS_TASK(AfterRestartCheck::PulseOn));
    ComponentScheduler::CancelScheduled(*this, CS_TASK(AfterRestartCheck::ChangeCarLayerBack));
    SetMeshesEnabled(true);
    RemoveTrigger();
    if (engine::GameObject* body = carToChange.get()) {
        body->SetLayer(carLayer);
    }
    stop = true;
    isRestarting = false;
    SetShadowActive(true);
}

}  // namespace vehicle
