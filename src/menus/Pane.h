#pragma once

#include "engine/core/Component.h"

namespace menus {

// A screen of the older menu set, shown one at a time by the menu controller.
class Pane : public engine::Component {
public:
    // Shows or hides the pane's object.
    virtual void Toggle(bool enable);
    virtual bool IsActive() const;
    virtual void CancelButtonAction() {}
};

}  // namespace menus
