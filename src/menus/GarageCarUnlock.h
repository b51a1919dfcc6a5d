#pragma once

#include "foundation/Touchable.h"

namespace menus {

// A garage car's touch target: a press asks the car's lock to unlock it (buying it).
class GarageCarUnlock : public Touchable {
public:
    void OnTouchDown() override;
};

}  // namespace menus
