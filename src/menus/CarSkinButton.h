#pragma once

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace menus {

class CarSelectPane;

// A paint button of the older car pane: plays the button sound and paints the car shown.
class CarSkinButton : public Touchable {
public:
    engine::Ref<CarSelectPane> control;
    int skinNum = 0;

    void OnTouchDown() override;
};

}  // namespace menus
