#pragma once

#include "engine/core/Component.h"

// A target of the single-touch dispatcher: the object's collider is what the touch ray hits.
// The dispatcher sends the touch-down of the first touch that lands on it, that touch's drags
// and its release, wherever the finger has moved to by then.
class Touchable : public engine::Component {
public:
    virtual void OnTouchDown() {}
    virtual void OnTouchDrag() {}
    virtual void OnTouchUp() {}
};
