#pragma once

#include "foundation/Touchable.h"

namespace menus {

// The loader's tap area: the player's tap on the curtain of a ready race fades the loader out
// and starts the race. Return, space or the gamepad's A do the same while the race waits.
class LoaderClose : public Touchable {
public:
    void Update() override;
    void OnTouchDown() override;
};

}  // namespace menus
