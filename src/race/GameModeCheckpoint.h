#pragma once

#include "foundation/EventDelegate.h"

namespace race {

// The trigger volume of a game mode. The trigger itself comes with the modes' rules; the
// event is here already because GameModeController subscribes to and unsubscribes from it.
class GameModeCheckpoint {
public:
    // Car id, checkpoint number, whether some car had passed it before this pass.
    static inline EventDelegate<int, int, bool> PassedEvent;
};

}  // namespace race
