/*
 * Reports a car's collider entering the trigger as a PassedEvent with car id, checkpoint number
 * and earlier-pass flag. The rules of the global game mode decide whether a repeated car is
 * dropped first and whether the checkpoint switches itself off afterwards.
 */
#include "race/GameModeCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/EventExtensions.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"
#include "vehicle/Car.h"
#include "vehicle/CarCollider.h"

namespace race {

void GameModeCheckpoint::OnTriggerEnter(engine::Collider& other) {
    const auto* carCollider = other.GetComponent<vehicle::CarCollider>();
    if (carCollider == nullptr || carCollider->car == nullptr) {
        return;
    }
    CarEntered(carCollider->car->id);
}

void GameModeCheckpoint::CarEntered(int carID) {
    const ModeRules& rules = ModeRules::For(setup::Global::gameMode);
    if (rules.countsEachCarOnce()) {
        // An id beyond carPassed is dropped like a repeat: with 4 cars, id 4 raises nothing.
        if (carID < 0 || carID >= static_cast<int>(carPassed.size()) ||
            carPassed[static_cast<size_t>(carID)]) {
            return;
        }
        carPassed[static_cast<size_t>(carID)] = true;
    }
    // Fired before alreadyPassed is set, so the first accepted pass reports false and later ones
    // true.
    EventExtensions::EventExtensions::Fire(PassedEvent, carID, num, alreadyPassed);
    alreadyPassed = true;
    if (rules.collectsCheckpoints()) {
        gameObject().SetActive(false);
    }
}

}  // namespace race
