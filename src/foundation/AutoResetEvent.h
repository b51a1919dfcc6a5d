#pragma once

#include "foundation/WaitHandle.h"

namespace networking {

// An event whose signal is consumed by the wait it releases: one Set lets one waiter through.
class AutoResetEvent : public WaitHandle {
public:
    explicit AutoResetEvent(bool initiallySet = false) : WaitHandle(true, initiallySet) {}
};

}  // namespace networking
