/*
 * Turns key and button presses into a focus position: a screen, a row and a column. Each Update
 * picks the shown screen, re-enters it if it changed, reads the input unless touches are locked,
 * and finally places the marker. Moving the focus also scrolls the list or strip that holds the
 * new target, so it comes into view. The position is kept as plain indices, and a target's
 * visibility is checked again on each use, because objects can be hidden between frames.
 */
#include "menus/MenuFocus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/TouchLock.h"
#include "foundation/Touchable.h"
#include "menus/PaneSwipeNew.h"
#include "menus/Roller.h"
#include "menus/SelectMode.h"
#include "menus/VolumeSlider.h"

namespace menus {

namespace {

constexpr float kSliderStep = 0.1f;
// Added once to the whole width and height, so the frame stands out 7 units on each side.
constexpr float kMarkerMargin = 14.0f;

// With no lock instance the menus count as unlocked.
bool Locked() {
    return TouchLock::instance != nullptr && TouchLock::instance->gameObject().activeSelf();
}

}  // namespace

MenuFocus::Target::Target(Touchable* button) : touch(button) {}

MenuFocus::Target::Target(Touchable* item, PaneSwipeNew* onStrip, int itemOnStrip)
    : touch(item), strip(onStrip), stripItem(itemOnStrip) {}

MenuFocus::Target::Target(Touchable* item, Roller* list, float listY)
    : touch(item), roller(list), rollerY(listY) {}

// Asks for activeInHierarchy, so a target under a hidden parent is skipped even if its own flag is
// on.
bool MenuFocus::Usable(const Target& target) const {
    const Touchable* touch = target.touch.get();
    return touch != nullptr && touch->gameObject().activeInHierarchy();
}

// The bounds are tested before each access, so a start outside the row, such as -1 for an empty
// one, gives -1 at once. The step must not be 0, or an unusable target would be tested forever.
int MenuFocus::UsableColumn(const Row& row, int from, int step) const {
    for (int c = from; c >= 0 && c < static_cast<int>(row.targets.size()); c += step) {
        if (Usable(row.targets[static_cast<size_t>(c)])) {
            return c;
        }
    }
    return -1;
}

// The result points into screens, and Update compares it by address to notice a change, so the
// list must keep its elements in place while one is focused.
const MenuFocus::Screen* MenuFocus::CurrentScreen() const {
    for (const Screen& screen : screens) {
        if (screen.root && screen.root->activeInHierarchy()) {
            return &screen;
        }
    }
    return nullptr;
}

Touchable* MenuFocus::Focused() const {
    if (screen_ == nullptr || row_ < 0 || row_ >= static_cast<int>(screen_->rows.size())) {
        return nullptr;
    }
    const Row& row = screen_->rows[static_cast<size_t>(row_)];
    if (column_ < 0 || column_ >= static_cast<int>(row.targets.size())) {
        return nullptr;
    }
    const Target& target = row.targets[static_cast<size_t>(column_)];
    return Usable(target) ? target.touch.get() : nullptr;
}

// Forgets the old position even when there is no screen to enter, so stale indices are never
// applied to another screen's rows.
void MenuFocus::EnterScreen(const Screen* screen) {
    screen_ = screen;
    row_ = 0;
    column_ = 0;
    if (screen == nullptr || screen->rows.empty()) {
        return;
    }
    // Needs the check above for empty rows: the upper bound would otherwise be -1, below the lower
    // one.
    row_ = std::clamp(screen->firstRow, 0, static_cast<int>(screen->rows.size()) - 1);
    const Row& row = screen->rows[static_cast<size_t>(row_)];
    // On a strip, the item it shows.
    for (size_t c = 0; c < row.targets.size(); ++c) {
        const Target& t = row.targets[c];
        if (t.strip && t.stripItem == t.strip->CurrentItem() && Usable(t)) {
            column_ = static_cast<int>(c);
            return;
        }
    }
    // When nothing in the row is usable the column stays 0 rather than -1, and Focused reports
    // null until that target is shown.
    column_ = std::max(UsableColumn(row, 0, 1), 0);
}

void MenuFocus::Move(int dx, int dy) {
    if (screen_ == nullptr || screen_->rows.empty()) {
        return;
    }
    const auto rows = static_cast<int>(screen_->rows.size());
    if (dy != 0) {
        for (int r = row_ + dy; r >= 0 && r < rows; r += dy) {
            const Row& row = screen_->rows[static_cast<size_t>(r)];
            // Keeps the column where it can, else the nearest usable one to its left. From column
            // 3 into a row of two, the search starts at min(3, 1) = 1 and then tries 0.
            int c =
                UsableColumn(row, std::min(column_, static_cast<int>(row.targets.size()) - 1), -1);
            // Nothing usable at or left of the column, so the row is searched again from its left
            // end, which reaches the columns on the right.
            if (c < 0) {
                c = UsableColumn(row, 0, 1);
            }
            if (c >= 0) {
                row_ = r;
                column_ = c;
                break;
            }
        }
    }
    // Runs after the vertical part, so a diagonal press moves along the row just reached.
    if (dx != 0) {
        const Row& row = screen_->rows[static_cast<size_t>(row_)];
        if (Touchable* focused = Focused()) {
            if (auto* slider = dynamic_cast<VolumeSlider*>(focused)) {
                slider->Nudge(kSliderStep * static_cast<float>(dx));
                return;
            }
        }
        const int c = UsableColumn(row, column_ + dx, dx);
        if (c >= 0) {
            column_ = c;
        }
    }
    Follow();
}

// Brings the focused target into view through its list, its strip or both; a plain button has
// neither and nothing happens.
void MenuFocus::Follow() {
    if (screen_ == nullptr || row_ >= static_cast<int>(screen_->rows.size())) {
        return;
    }
    const Row& row = screen_->rows[static_cast<size_t>(row_)];
    if (column_ < 0 || column_ >= static_cast<int>(row.targets.size())) {
        return;
    }
    const Target& target = row.targets[static_cast<size_t>(column_)];
    if (Roller* list = target.roller.get()) {
        list->ShowAt(target.rollerY);
    }
    if (PaneSwipeNew* strip = target.strip.get(); strip != nullptr && target.stripItem >= 0) {
        // A strip in motion is sent to the item even if it already reports it as current, since it
        // may be about to leave it.
        if (strip->CurrentItem() != target.stripItem || strip->isMoving) {
            strip->canShine = true;
            // Strip positions count downwards: item 2 is asked for as -2.
            strip->SetAtNearest(-target.stripItem);
        }
    }
}

void MenuFocus::Press() {
    Touchable* focused = Focused();
    if (focused == nullptr) {
        return;
    }
    if (auto* item = dynamic_cast<SelectMode*>(focused)) {
        // The strip lands on the item first, so the press is a selection, not a snap.
        if (item->control && item->control->isMoving) {
            item->control->FinishMove();
        }
        item->Select(false);
        return;
    }
    // A slider answers only to left and right, so it must be caught before the general tap below.
    if (dynamic_cast<VolumeSlider*>(focused) != nullptr) {
        return;
    }
    focused->OnTouchDown();
    focused->OnTouchUp();
}

// Hides the frame when keys are not in use, nothing usable is focused, or the target has no box
// collider to measure.
void MenuFocus::PlaceMarker() {
    engine::GameObject* frame = marker.get();
    if (frame == nullptr) {
        return;
    }
    Touchable* focused = keysUsed_ ? Focused() : nullptr;
    const auto* box = focused != nullptr ? focused->GetComponent<engine::BoxCollider>() : nullptr;
    if (box == nullptr) {
        frame->SetActive(false);
        return;
    }
    const engine::Transform& t = focused->transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 centre = t.TransformPoint(box->center());
    frame->SetActive(true);
    frame->transform().SetPosition({centre.x, centre.y, frame->transform().position().z});
    // The absolute scale keeps a mirrored target's frame positive: a box 100 wide at scale -0.5
    // gives 50 + 14 = 64. The frame's own z is kept so its depth does not change.
    frame->transform().SetLocalScale({box->size().x * std::abs(scale.x) + kMarkerMargin,
                                      box->size().y * std::abs(scale.y) + kMarkerMargin, 1.0f});
}

void MenuFocus::Update() {
    const Screen* current = CurrentScreen();
    if (current != screen_) {
        EnterScreen(current);
    }
    // Comes before the keys are read, so a key pressed in the same frame as a touch still brings
    // the marker back.
    if (engine::Input::touchCount() > 0) {
        keysUsed_ = false;
    }
    if (!Locked() && screen_ != nullptr) {
        // Opposite buttons pressed together cancel to 0; with no other direction left, Submit is
        // then considered.
        const int dx = (engine::Input::GetButtonDown("MenuRight") ? 1 : 0) -
                       (engine::Input::GetButtonDown("MenuLeft") ? 1 : 0);
        const int dy = (engine::Input::GetButtonDown("MenuUp") ? -1 : 0) +
                       (engine::Input::GetButtonDown("MenuDown") ? 1 : 0);
        if (dx != 0 || dy != 0) {
            keysUsed_ = true;
            Move(dx, dy);
        } else if (engine::Input::GetButtonDown("Submit")) {
            keysUsed_ = true;
            Press();
        }
    }
    PlaceMarker();
}

}  // namespace menus
