#pragma once

#include "engine/core/Component.h"
#include "foundation/IEscapeBackable.h"

namespace menus {

// A popup of the menus: shown by activating its object, closed by its cancel button or the
// back button. While shown it is on the back-button stack, so the newest popup takes the back
// button first; its back action is its cancel unless a popup says otherwise.
class Popup : public engine::Component, public IEscapeBackable {
public:
    Popup();
    void OnEnable() override;
    void OnDisable() override;

    void Hide();
    virtual void CancelAction();
    void EscapeButtonAction() override;
    bool IsActive() const;
    void Toggle(bool shown);

private:
    bool registered_ = false;
};

}  // namespace menus
