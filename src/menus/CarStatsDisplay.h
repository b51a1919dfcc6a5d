#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/StatBars.h"

namespace menus {

// The older car pane's three stat bars.
class CarStatsDisplay : public engine::Component {
public:
    engine::Ref<StatBars> speedBar;
    engine::Ref<StatBars> accelBar;
    engine::Ref<StatBars> handlingBar;

    void SetStats(float speed, float accel, float handling);
};

}  // namespace menus
