/*
 * Passes three stat values unchanged to their bars; a bar that is not linked is skipped and the
 * others are still set.
 */
#include "menus/CarStatsDisplay.h"

#include <utility>

namespace menus {

void CarStatsDisplay::SetStats(float speed, float accel, float handling) {
    for (auto [bar, value] : {std::pair{speedBar.get(), speed},
                              {accelBar.get(), accel},
                              {handlingBar.get(), handling}}) {
        if (bar != nullptr) {
            bar->SetProgress(value);
        }
    }
}

}  // namespace menus
