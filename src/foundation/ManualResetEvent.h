#pragma once

#include "foundation/WaitHandle.h"

namespace networking {

// An event that stays set until Reset: while set, every wait on it returns at once.
class ManualResetEvent : public WaitHandle {
public:
    explicit ManualResetEvent(bool initiallySet = false) : WaitHandle(false, initiallySet) {}
};

}  // namespace networking
