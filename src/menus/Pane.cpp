/*
 * Shows, hides and reports a pane through its object's own active flag.
 */
#include "menus/Pane.h"

#include "engine/core/GameObject.h"

namespace menus {

void Pane::Toggle(bool enable) {
    gameObject().SetActive(enable);
}

bool Pane::IsActive() const {
    return gameObject().activeSelf();
}

}  // namespace menus
