#pragma once

#include "engine/core/Component.h"
#include "foundation/EventDelegate.h"

namespace race {

// A trigger volume across the road. Every car that enters raises PassedEvent, whether the
// checkpoint is activated or not; only derived checkpoints act on `activated`.
class TrackCheckpoint : public engine::Component {
public:
    // Car id, checkpoint number.
    static inline EventDelegate<int, int> PassedEvent;

    int num = 0;  // set by TrackController::SetupCheckpoints
    bool activated = false;

    virtual void ToggleActive(bool enable);
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
