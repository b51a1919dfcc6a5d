/*
 * Registers the current window in a static pointer and switches its cover object on when asked.
 */
#include "menus/LoadingWindow.h"

#include "engine/core/GameObject.h"

namespace menus {

void LoadingWindow::Awake() {
    instance = this;
}

void LoadingWindow::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LoadingWindow::Show() {
    if (loader) {
        loader->SetActive(true);
    }
}

}  // namespace menus
