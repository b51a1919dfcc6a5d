#pragma once

namespace career {

// The one place that returns the career's process-wide state to that of a fresh process: the
// profile as before any load (no training race), zeroed statistics, default options with no
// subscribers. Nothing is written to the store. Test fixtures call it between tests.
class CareerState {
public:
    static void Reset();
};

}  // namespace career
