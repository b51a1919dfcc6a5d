/*
 * Shows the leading segments of a bar and hides the rest.
 */
#include "menus/StatBars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace menus {

int StatBars::ShownSegments(int count, float p) {
    // Ten segments at 0.37 give 3.7, so three show; the clamp handles p outside 0 to 1.
    return std::clamp(static_cast<int>(std::floor(static_cast<float>(count) * p)), 0, count);
}

void StatBars::SetProgress(float p) {
    const int shown = ShownSegments(static_cast<int>(bars.size()), p);
    for (size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]) {
            bars[i]->SetActive(static_cast<int>(i) < shown);
        }
    }
}

}  // namespace menus
