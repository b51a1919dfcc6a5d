#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "foundation/EventDelegate.h"

namespace race {

// The trigger volume of a game mode: every car that enters raises PassedEvent, and the mode's
// handler scores it. In King of the Hill each car counts once per checkpoint; a finding is
// collected once and then disappears.
class GameModeCheckpoint : public engine::Component {
public:
    // Car id, checkpoint number, whether some car had passed it before this pass.
    static inline EventDelegate<int, int, bool> PassedEvent;

    int num = 0;
    bool activated = false;
    bool alreadyPassed = false;
    std::vector<bool> carPassed;  // by car id, King of the Hill only

    void OnTriggerEnter(engine::Collider& other) override;
    // The pass of one car, as the trigger reports it.
    void CarEntered(int carID);
};

}  // namespace race
