/*
 * Lays keyboard and gamepad input over the touch controls and keeps a gear tap alive until the
 * gearbox acts on it. TakeOver puts this controller on the car in place of the old one. From then
 * on GetInput starts with the base class's values, merges the axes into them and lets
 * KeepShiftRequest override the gear.
 */
#include "app/DesktopCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "vehicle/Car.h"
#include "vehicle/SteeringHelper.h"

namespace app {

bool DesktopCarController::TakeOver(vehicle::Car& car) {
    engine::GameObject& root = car.gameObject();
    auto* own = root.GetComponent<engine::CarController>();
    if (own == nullptr) {
        return false;
    }
    // Already in place, so a repeated call succeeds without building a second controller.
    if (dynamic_cast<DesktopCarController*>(own) != nullptr) {
        return true;
    }
    const bool wasEnabled = own->enabled();
    auto* desktop = root.AddComponent<DesktopCarController>();
    desktop->tuning = own->tuning;
    desktop->aiControlled = own->aiControlled;
    desktop->aiDriver = own->aiDriver;
    desktop->SetEnabled(wasEnabled);
    engine::DestroyImmediate(own);
    // The steering assist stays with the player and reads the new controller.
    if (auto* helper = root.GetComponent<vehicle::SteeringHelper>()) {
        helper->carController = desktop;
    }
    return true;
}

void DesktopCarController::KeepShiftRequest(int& gear) {
    const engine::Drivetrain* box = drivetrain();
    if (box == nullptr) {
        return;
    }
    const int current = box->gear();
    // Both keys pressed in the same frame cancel out and leave an earlier request standing.
    const int step = (engine::Input::GetButtonDown("ShiftUp") ? 1 : 0) -
                     (engine::Input::GetButtonDown("ShiftDown") ? 1 : 0);
    if (step != 0) {
        // With 6 gears the index stays within 0 to 5: a shift up from 5 gives 5 again, which is no
        // change and clears the request.
        const int wanted = std::clamp(current + step, 0, std::max(box->gearCount() - 1, 0));
        shiftTo_ = wanted != current ? wanted : -1;
        shiftFrom_ = current;
    }
    if (shiftTo_ >= 0 && current != shiftFrom_) {
        // Shifted (or the automatic box moved first): the request is spent.
        shiftTo_ = -1;
    }
    // Written again on every call until the gear changes; otherwise the base class's gear stands.
    if (shiftTo_ >= 0) {
        gear = shiftTo_;
    }
}

void DesktopCarController::GetInput(float& throttle, float& brake, float& steer, float& handbrake,
                                    float& clutch, bool& startEngine, int& gear) {
    MobileCarController::GetInput(throttle, brake, steer, handbrake, clutch, startEngine, gear);
    using engine::Input;
    handbrake = std::max(handbrake, Input::GetAxis("Handbrake"));
    KeepShiftRequest(gear);
    // An AI driver keeps its own pedals and steering; the handbrake and the gear keys above still
    // work.
    if (aiControlled) {
        return;
    }
    throttle = std::max(throttle, Input::GetAxis("Throttle"));
    brake = std::max(brake, Input::GetAxis("Brake"));
    const float keys = Input::GetAxis("Horizontal");
    // Steering is replaced, not added, so keys and tilt cannot sum beyond full lock.
    if (std::abs(keys) > kAxisDeadZone) {
        steer = keys;
    }
}

}  // namespace app
