/*
 * Sends the strip to positionIndex on press, not on release.
 */
#include "menus/SetSwipeAtPos.h"

#include "menus/PaneSwipeNew.h"

namespace menus {

void SetSwipeAtPos::OnTouchDown() {
    if (control) {
        control->SetAtNumberCall(positionIndex);
    }
}

}  // namespace menus
