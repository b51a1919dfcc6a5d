#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace engine {
class GameObject;
}

namespace menus {

class PaneSwipeNew;
class Roller;

// The menus under the keyboard and a gamepad. Each screen lists its targets in rows; the
// screen that takes the keys is the first of the list whose root is shown (popups first). The
// arrows (or the d-pad) move the focus: left and right along a row, up and down between rows,
// skipping what is hidden; Return, space or the gamepad's A presses the focused target as a
// tap would: a button is pressed, an item is selected (its strip follows the focus to it), a
// volume slider moves a tenth per left or right instead. The back button is Escape or the
// gamepad's B (EscapeButtonListener). A frame shows around the focused target once a key has
// been used, and goes when the mouse or a finger is.
class MenuFocus : public engine::Component {
public:
    struct Target {
        // A button (implicit: a row is written as a list of its buttons).
        Target(Touchable* button);  // NOLINT(google-explicit-constructor)
        Target(Touchable* item, PaneSwipeNew* onStrip, int itemOnStrip);
        Target(Touchable* item, Roller* list, float listY);

        engine::Ref<Touchable> touch;
        // The strip that shows this target and the target's item on it; none when -1.
        engine::Ref<PaneSwipeNew> strip;
        int stripItem = -1;
        // The list that scrolls to show this target, and where.
        engine::Ref<Roller> roller;
        float rollerY = 0.0f;
    };
    struct Row {
        std::vector<Target> targets;
    };
    struct Screen {
        engine::Ref<engine::GameObject> root;
        std::vector<Row> rows;
        // The row the focus starts on.
        int firstRow = 0;
    };

    // Scene settings.
    std::vector<Screen> screens;
    // The frame drawn around the focused target (a unit square, scaled to the target).
    engine::Ref<engine::GameObject> marker;

    void Update() override;

    // The screen taking the keys now; null when none.
    const Screen* CurrentScreen() const;
    // The focused target, if any.
    Touchable* Focused() const;
    // Moves the focus as the keys do (tests drive it directly too).
    void Move(int dx, int dy);
    void Press();

private:
    bool Usable(const Target& target) const;
    // The first usable column of a row at or after `from` in direction `step`; -1 for none.
    int UsableColumn(const Row& row, int from, int step) const;
    void EnterScreen(const Screen* screen);
    void Follow();
    void PlaceMarker();

    const Screen* screen_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool keysUsed_ = false;
};

}  // namespace menus
