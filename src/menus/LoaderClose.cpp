#include "menus/LoaderClose.h"

#include "menus/Loader.h"

namespace menus {

void LoaderClose::OnTouchDown() {
    if (Loader::instance != nullptr) {
        Loader::instance->FadeOut();
    }
}

}  // namespace menus
