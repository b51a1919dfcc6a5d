#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "foundation/EventDelegate.h"

namespace race {

// A trigger volume across the road. Every car that enters raises PassedEvent, whether the
// checkpoint is activated or not; only derived checkpoints act on `activated`. A car with
// several colliders passes once: the pass is its first collider entering.
class TrackCheckpoint : public engine::Component {
public:
    // Car id, checkpoint number.
    static inline EventDelegate<int, int> PassedEvent;

    int num = 0;  // set by TrackController::SetupCheckpoints
    bool activated = false;

    virtual void ToggleActive(bool enable);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Colliders of each car (by id) inside the volume.
    std::unordered_map<int, int> inside_;
};

}  // namespace race
