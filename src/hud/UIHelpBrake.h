#pragma once

#include "engine/core/Component.h"

namespace hud {

// On the handbrake's label of the in-race help. With tilt steering the handbrake takes the
// slider's place at the left, so the label goes there too (local x kTiltX) and keeps its
// distance from the left edge: its screen-edge anchor turns to the left side and is applied
// again. Once, when the label is first created; nothing with the slider.
class UIHelpBrake : public engine::Component {
public:
    static constexpr float kTiltX = -1.4414f;

    void Awake() override;
};

}  // namespace hud
