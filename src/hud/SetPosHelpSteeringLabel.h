#pragma once

#include "engine/core/Component.h"

namespace hud {

// On the steering label of the in-race help. With tilt steering there is no slider to point
// at, so the label moves to the middle (local x kTiltX) above the tilt picture and drops its
// screen-edge anchor. Once, when the label is first created; nothing with the slider.
class SetPosHelpSteeringLabel : public engine::Component {
public:
    static constexpr float kTiltX = 0.01223665f;

    void Awake() override;
};

}  // namespace hud
