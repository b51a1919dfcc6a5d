#pragma once

// Hands a back-button press to the most recently registered screen, or quits when none is
// registered. Screens register while active and deregister when they close or are destroyed;
// the stack is process-wide and survives scene loads.

#include <vector>

#include "foundation/EventDelegate.h"
#include "foundation/IEscapeBackable.h"

class EscapeButtonHandler {
public:
    // Most recent last; one screen may appear more than once.
    static inline std::vector<IEscapeBackable*> backStack;
    // While false (a help screen or the loading overlay is up) presses are ignored.
    static inline bool canShowPause = true;

    // Creates the listener if needed and subscribes EscapePressed to its event, once.
    static void Init();
    // Appends item, duplicates included.
    static void Register(IEscapeBackable* item);
    // Removes the first occurrence of item, if any.
    static void Deregister(IEscapeBackable* item);
    // Empties the stack.
    static void Reset();
    static void EscapePressed();

    // Back to the state of a fresh process: empty stack, canShowPause set, not subscribed.
    static void ResetState();

private:
    static inline SubscriptionId subscription_ = kNoSubscription;
};
