#pragma once

#include "menus/Popup.h"

namespace menus {

// The steering chooser: the on-screen slider (swipe) or tilting the device; either choice
// goes on to the menu controller's ControlsChosen, cancel (or back) to ControlsCancelled.
class PopupControls : public Popup {
public:
    PopupControls();
    void SwipeAction();
    void TiltAction();
    void Continue();
    void CancelAction() override;
};

}  // namespace menus
