#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// The first-race hint: in the tutorial race it starts blinking kFirstBlinkSeconds after Init
// (the start sequence). Each Blink either hides a showing hint, counts the hide and, unless it
// was the kBlinks-th, comes back kHiddenSeconds later, or shows a hidden hint and comes back
// kShownSeconds later. So the hint shows for 1 s and hides for 0.5 s, seven times, and ends
// hidden. Game-clock seconds: a help card that nearly stops the clock holds the blinking too.
class FirstTimeHelp : public engine::Component {
public:
    static constexpr float kFirstBlinkSeconds = 3.0f;
    static constexpr float kShownSeconds = 1.0f;
    static constexpr float kHiddenSeconds = 0.5f;
    static constexpr int kBlinks = 7;

    // Scene setting: the hint shown and hidden (not this component's object, which stays
    // active to run the blinking).
    engine::Ref<engine::GameObject> hint;
    // Hides so far.
    int blinkTimes = 0;

    FirstTimeHelp();
    void Init();
    // Called by name.
    void Blink();
};

}  // namespace hud
