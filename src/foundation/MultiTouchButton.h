#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "foundation/MultiTouchable.h"

// Button for multi-touch screens: each finger's touch-down calls methodToCall on control,
// deferred as Button's is.
class MultiTouchButton : public MultiTouchable {
public:
    engine::Ref<engine::Component> control;
    std::string methodToCall;

    void OnTouchDown(glm::vec2 position) override;
};
