#pragma once

#include "engine/core/Component.h"

namespace sdk {

// The channel's start hook, created once when the game starts: a new run of the app forgets
// the last run's win and closed review prompt ("playTimes", "TWO"), also when the hook is
// switched off, and asks the game services whether the player is signed in.
class SdkInitHook final : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;

    // The sign-in answer, once it came.
    bool answered = false;
    bool signedIn = false;

private:
    static void ForgetLastRun();
};

}  // namespace sdk
