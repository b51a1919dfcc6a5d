#pragma once

#include <optional>
#include <vector>

namespace info {

// Which paragraphs of a long policy are alive while the player scrolls: a fixed run of them,
// currentMin..currentMax, moved one paragraph at a time.
//
// Each frame the view passes the content's position y and height h. At y >= h / 2 (the
// bottom reached) with paragraphs left below, the next one is shown, the first alive one
// hidden, and the content moves up by half of each plus 20 units of spacing; at
// floor(y) <= floor(-h / 2) (the top) with paragraphs above, the reverse. The view applies the
// shift, refreshes its layout and cuts off the drag (StoppableScroll's stop flag).
class ParagraphWindow {
public:
    static constexpr float kSpacing = 20.0f;

    struct Shift {
        int shown;
        int hidden;
        float contentMove;
    };

    // sizes: each paragraph's height. The run starts at currentMin..currentMax (paragraphs
    // 0 to 3 unless the scene says otherwise), cut to the paragraphs there are.
    explicit ParagraphWindow(std::vector<float> sizes, int currentMin = 0, int currentMax = 3);

    // The shift to apply this frame, if any.
    std::optional<Shift> Update(float contentY, float contentHeight);
    bool IsShown(int index) const { return index >= currentMin && index <= currentMax; }

    std::vector<float> sizes;
    int currentMin;
    int currentMax;
};

}  // namespace info
