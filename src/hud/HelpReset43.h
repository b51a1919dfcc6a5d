#pragma once

#include "engine/core/Component.h"

namespace hud {

// On the reset card's content: a 4:3 screen is narrow for it, so it shrinks to kScale in all
// three axes. Once, when the card is first created.
class HelpReset43 : public engine::Component {
public:
    static constexpr float kScale = 0.8882185f;

    void Awake() override;
};

}  // namespace hud
