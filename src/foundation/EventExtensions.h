#pragma once

#include <type_traits>

#include "foundation/EventDelegate.h"

namespace EventExtensions {

// Raises events. Raising an event nobody listens to is a no-op, never an error.
class EventExtensions {
public:
    // Calls every subscriber of ev in subscription order with args. The arguments are not used
    // to deduce Args, so Fire(boolEvent, 1) converts as a plain call would.
    template <class... Args>
    static void Fire(const EventDelegate<Args...>& ev, std::type_identity_t<Args>... args) {
        ev.Dispatch(args...);
    }
};

}  // namespace EventExtensions
