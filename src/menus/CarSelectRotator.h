#pragma once

#include "engine/core/Component.h"

namespace menus {

// The older car pane's swaying stand: its local yaw is 10 x sin(0.5 t) degrees, t the game
// time, its other angles kept (a 10 degree sway each way, about 12.6 s a period).
class CarSelectRotator : public engine::Component {
public:
    void Update() override;
    static float YawAt(double t);
};

}  // namespace menus
