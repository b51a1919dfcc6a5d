#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

// A menu button: a touch-down calls the method named methodToCall on control, deferred with a
// delay of 0 so that it runs after the dispatch has returned (the action may switch screens
// or toggle the dispatcher). Without a live control the button does nothing; a name control
// has not registered is a programming error (std::logic_error).
class Button : public Touchable {
public:
    engine::Ref<engine::Component> control;
    std::string methodToCall;

    void OnTouchDown() override;
};
