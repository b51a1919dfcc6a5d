#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// A target of the multi-touch dispatcher. Each finger that goes down on it delivers its own
// down, drags and release; positions are screen pixels, (0, 0) at the bottom left.
class MultiTouchable : public engine::Component {
public:
    virtual void OnTouchDown(glm::vec2 /*position*/) {}
    virtual void OnTouchDrag(glm::vec2 /*position*/) {}
    virtual void OnTouchUp() {}
};
