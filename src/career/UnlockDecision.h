#pragma once

namespace career {

// What an attempt to open a locked item decided, for the lock's view to show.
enum class UnlockOutcome {
    // Opened: the open flag is stored. The view plays the unlock, and the caller then takes
    // goldToTake from the money (setup::Global::ChangeGoldCount(-goldToTake)).
    Unlocked,
    // Too little money: the select label pulses (a car also shows the no-cash popup).
    NotEnoughMoney,
    // Opens by cups only (a tier): the select label pulses, nothing else.
    NotForSale,
    // Nothing to do: the item is open, or it opens with its season.
    Ignored,
};

struct UnlockDecision {
    UnlockOutcome outcome = UnlockOutcome::Ignored;
    int goldToTake = 0;

    // Whether the select label pulses.
    bool PulsesLabel() const { return outcome != UnlockOutcome::Ignored; }
};

}  // namespace career
