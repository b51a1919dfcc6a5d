#pragma once

#include <functional>

#include "foundation/BlockingQueue.h"

namespace ads {

// Notices of the ad network waiting for the main thread, as no-argument callables.
using AdQueue = networking::BlockingQueue<std::function<void()>>;

}  // namespace ads
