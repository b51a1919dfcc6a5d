/*
 * Holds the one shared table set, constructed thread-safely on the first Get().
 */
#include "opponents/AISpeedLimits.h"

namespace opponents {

const AISpeedLimits& AISpeedLimits::Get() {
    static const AISpeedLimits limits;
    return limits;
}

}  // namespace opponents
