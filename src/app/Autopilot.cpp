/*
 * Swaps the car's input controller for one fed by an AI driver. Tuning and the enabled state carry
 * over from the old controller, which is then destroyed, and the new controller gets its driver
 * last, once the driver has its link to the race.
 */
#include "app/Autopilot.h"

#include "app/AutopilotController.h"
#include "engine/core/GameObject.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "race/GameController.h"
#include "vehicle/Car.h"
#include "vehicle/SteeringHelper.h"

namespace app {
bool Autopilot::TakeOver(vehicle::Car& car) {
    engine::GameObject& root = car.gameObject();
    auto* player = root.GetComponent<engine::CarController>();
    if (player == nullptr) {
        return false;
    }
    const bool wasEnabled = player->enabled();
    auto* autopilot = root.AddComponent<AutopilotController>();
    autopilot->tuning = player->tuning;
    autopilot->SetEnabled(wasEnabled);
    // Both values taken from the old controller are copied by now; the pointer must not be used
    // after this.
    engine::DestroyImmediate(player);

    // The player's steering assist would fight the driver; it goes with the player.
    if (auto* helper = root.GetComponent<vehicle::SteeringHelper>()) {
        engine::DestroyImmediate(helper);
    }
    root.AddComponent<opponents::AISpeedLimitsSelector>();
    auto* driver = root.AddComponent<opponents::AICar>();
    if (race::GameController* control = race::GameController::instance) {
        driver->race = control->DriverLink();
    }
    autopilot->aiDriver = driver;
    return true;
}

}  // namespace app
