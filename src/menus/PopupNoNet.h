#pragma once

#include "menus/Popup.h"

namespace menus {

// The no-network warning before a race, on the screen the race was chosen on: continue races
// without a network (asked once per run), cancel calls the race off.
class PopupNoNet : public Popup {
public:
    static inline bool hasBeenIgnored = false;

    PopupNoNet();
    void CancelAction() override;
    void ContinueAction();
    // The back button races on, as continue does.
    void EscapeButtonAction() override;
};

}  // namespace menus
