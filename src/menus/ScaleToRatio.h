#pragma once

#include "engine/core/Component.h"

namespace menus {

// The menus are laid out for a 16:9 screen; when created, this scales its object by the
// screen's aspect over 16:9 (a 4:3 screen shrinks it to 0.75). With narrowerOnly a wider screen
// keeps the design scale: the screen's height, not its width, limits what fits there.
class ScaleToRatio : public engine::Component {
public:
    bool narrowerOnly = false;

    void Awake() override;
};

}  // namespace menus
