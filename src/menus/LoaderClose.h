#pragma once

#include "foundation/Touchable.h"

namespace menus {

// The loader's tap area: the player's tap on the curtain of a ready race fades the loader out
// and starts the race.
class LoaderClose : public Touchable {
public:
    void OnTouchDown() override;
};

}  // namespace menus
