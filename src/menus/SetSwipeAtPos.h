#pragma once

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace menus {

class PaneSwipeNew;

// A tap target that sends a strip to one of its items (a top-bar icon of a season or tier).
class SetSwipeAtPos : public Touchable {
public:
    int positionIndex = 0;
    engine::Ref<PaneSwipeNew> control;

    void OnTouchDown() override;
};

}  // namespace menus
