#pragma once

// Turns the Escape key (a phone's back button), or a gamepad's B or Back, into EscapeEvent,
// once per press. One listener per process, on an "EscapeListener" object under the persistent
// anchor; none on iOS, which has no back button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"

class EscapeButtonListener : public engine::Component {
public:
    static inline EventDelegate<> EscapeEvent;

    // Creates the listener unless one exists or the game runs on iOS.
    static void Create();
    static bool created() { return created_; }
    // Forgets the listener and drops every subscriber of EscapeEvent.
    static void ResetState();

    void Update() override;

private:
    static inline bool created_ = false;
    static inline engine::Ref<engine::GameObject> listener_;
};
