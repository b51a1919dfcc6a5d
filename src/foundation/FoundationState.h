#pragma once

// The one place that returns the foundation's process-wide state to that of a fresh process:
// the back-button stack and pause flag, the listener and its event, the persistent anchor,
// the cached screen answers, the touch lock and the buttons' sound player.
// Test fixtures call it between tests; the game never needs it.
class FoundationState {
public:
    static void Reset();
};
