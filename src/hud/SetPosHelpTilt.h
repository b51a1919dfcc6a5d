#pragma once

#include "engine/core/Component.h"

namespace hud {

// On the tilt picture of the in-race help: with tilt steering it stands in the middle (local
// x kTiltX) and drops its screen-edge anchor. Once, when the picture is first created;
// nothing with the slider.
class SetPosHelpTilt : public engine::Component {
public:
    static constexpr float kTiltX = -0.05189908f;

    void Awake() override;
};

}  // namespace hud
