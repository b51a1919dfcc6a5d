/*
 * Raises one passing event per visit of a car, counting by car id how many of its colliders are
 * inside.
 */
#include "race/TrackCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/EventExtensions.h"
#include "vehicle/Car.h"
#include "vehicle/CarCollider.h"

namespace race {

void TrackCheckpoint::ToggleActive(bool enable) {
    activated = enable;
}

void TrackCheckpoint::OnTriggerEnter(engine::Collider& other) {
    const auto* carCollider = other.GetComponent<vehicle::CarCollider>();
    if (carCollider == nullptr || carCollider->car == nullptr) {
        return;
    }
    const int carID = carCollider->car->id;
    // The count rises after the comparison: of two colliders the first sees 0 and raises the
    // event, the second sees 1 and returns.
    if (inside_[carID]++ > 0) {
        return;
    }
    EventExtensions::EventExtensions::Fire(PassedEvent, carID, num);
}

void TrackCheckpoint::OnTriggerExit(engine::Collider& other) {
    const auto* carCollider = other.GetComponent<vehicle::CarCollider>();
    if (carCollider == nullptr || carCollider->car == nullptr) {
        return;
    }
    auto it = inside_.find(carCollider->car->id);
    // Erased at 0, so the car's next entry passes anew.
    if (it != inside_.end() && --it->second <= 0) {
        inside_.erase(it);
    }
}

}  // namespace race
