/*
 * Slides a run of visible paragraphs over the full list, returning the change for the view to
 * apply.
 */
#include "services/info/ParagraphWindow.h"

#include <algorithm>
#include <cmath>

namespace info {

ParagraphWindow::ParagraphWindow(std::vector<float> paragraphSizes, int first, int last)
    : sizes(std::move(paragraphSizes)) {
    const int count = static_cast<int>(sizes.size());
    // Two paragraphs with a requested run of 0 to 3 give 0 to 1; an empty list gives 0 to 0.
    currentMin = std::clamp(first, 0, std::max(0, count - 1));
    currentMax = std::clamp(last, currentMin, std::max(currentMin, count - 1));
}

std::optional<ParagraphWindow::Shift> ParagraphWindow::Update(float contentY, float contentHeight) {
    const int last = static_cast<int>(sizes.size()) - 1;
    if (contentY >= contentHeight / 2.0f && currentMax < last) {
        Shift shift{currentMax + 1, currentMin, 0.0f};
        ++currentMax;
        // Taken between the two increments, so it pairs the new bottom with the old top: heights
        // 100 and 60 move the content by -(50 + 30 + 20) = -100.
        shift.contentMove = -(sizes[currentMax] / 2.0f + sizes[currentMin] / 2.0f + kSpacing);
        ++currentMin;
        return shift;
    }
    // Whole units are compared: at height 101, y = -50.2 already counts as the top.
    if (std::floor(contentY) <= std::floor(-contentHeight / 2.0f) && currentMin >= 1) {
        --currentMin;
        Shift shift{currentMin, currentMax, 0.0f};
        shift.contentMove = sizes[currentMax] / 2.0f + sizes[currentMin] / 2.0f + kSpacing;
        --currentMax;
        return shift;
    }
    return std::nullopt;
}

}  // namespace info
