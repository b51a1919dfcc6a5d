/*
 * Scrolls a window of up to four paragraphs over a longer text. Update takes a scroll position and
 * a view height, and steps by one paragraph once the position reaches half the height in either
 * direction. The step it returns names the paragraph shown, the one hidden and the distance to
 * move the content; without a step it returns nothing.
 */
#include "services/info/ParagraphWindow.h"

#include <gtest/gtest.h>

namespace {

using info::ParagraphWindow;

// Collects the visible indices in ascending order, so one comparison checks both their number and
// their place.
std::vector<int> Shown(const ParagraphWindow& window) {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(window.sizes.size()); ++i) {
        if (window.IsShown(i)) {
            shown.push_back(i);
        }
    }
    return shown;
}

TEST(ParagraphWindowTest, SixParagraphsShowFourAndScrollOneAtATime) {
    ParagraphWindow window({100, 200, 100, 100, 300, 100});
    EXPECT_EQ(Shown(window), (std::vector<int>{0, 1, 2, 3}));
    const float height = 500;

    EXPECT_FALSE(window.Update(0, height).has_value());  // in the middle
    EXPECT_FALSE(window.Update(249, height).has_value());

    // Half of 500 is 250, and reaching it exactly is enough. The move is -(150 + 50 + 20) = -220.
    const auto down = window.Update(250, height);  // the bottom
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->shown, 4);
    EXPECT_EQ(down->hidden, 0);
    // Half the paragraph shown, half the one hidden, and the spacing.
    EXPECT_FLOAT_EQ(down->contentMove, -(300 / 2.0f + 100 / 2.0f + 20));
    EXPECT_EQ(Shown(window), (std::vector<int>{1, 2, 3, 4}));

    // The same position steps again: the window keeps no memory of the last edge it reached.
    ASSERT_TRUE(window.Update(250, height).has_value());
    EXPECT_EQ(Shown(window), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(window.Update(1000, height).has_value());  // nothing left below

    EXPECT_FALSE(window.Update(-249.0f, height).has_value());
    const auto up = window.Update(-249.5f, height);  // floor(-249.5) <= floor(-250)
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->shown, 1);
    EXPECT_EQ(up->hidden, 5);
    // Going up, the sign turns positive: 50 + 100 + 20 = 170.
    EXPECT_FLOAT_EQ(up->contentMove, 100 / 2.0f + 200 / 2.0f + 20);
    EXPECT_EQ(Shown(window), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_TRUE(window.Update(-250, height).has_value());
    EXPECT_FALSE(window.Update(-1000, height).has_value());  // nothing left above
    EXPECT_EQ(Shown(window), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ParagraphWindowTest, AShortTextNeverScrollsPastItsParagraphs) {
    // With none, one or two paragraphs the window already holds the whole text, so positions far
    // beyond half the height of 10 change nothing.
    for (const std::vector<float>& sizes : {std::vector<float>{}, {100}, {100, 50}}) {
        ParagraphWindow window(sizes);
        EXPECT_FALSE(window.Update(1000, 10).has_value()) << sizes.size();
        EXPECT_FALSE(window.Update(-1000, 10).has_value()) << sizes.size();
        EXPECT_EQ(Shown(window).size(), sizes.size());
    }
}

}  // namespace
