#pragma once

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"
#include "menus/Roller.h"

namespace menus {

// The touch target of a roller: touches on it go to the roller with the pointer's position.
class RollerControl : public Touchable {
public:
    engine::Ref<Roller> roller;

    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;
};

}  // namespace menus
