#pragma once

#include "engine/core/Component.h"

namespace race {
class GameController;
}

namespace app {

// What a race scene gets in the window, on the race controller's object: once the cars are
// spawned and their drivers started, the player's car takes the desktop controls (or the
// autopilot), every car gets its engine note, the countdown its beeps, the pause panel and
// the results screen their texts, and, without the menus' curtain, the start is tapped as
// the player would on it. While the race is paused the audio is too, and Return leaves the race;
// on the results Return (or the gamepad's A) continues to the menus.
class WindowRace : public engine::Component {
public:
    bool autopilot = false;

    // The race of the scene, added once; null when the scene has no race controller.
    static WindowRace* EnsureOn(race::GameController* control, bool autopilot);

    void Update() override;

    bool started() const { return started_; }
    // Real time (Time::realtimeSinceStartup) at which the countdown started.
    double startedAt() const { return startedAt_; }

private:
    void Dress(race::GameController& control);

    bool started_ = false;
    double startedAt_ = 0.0;
};

}  // namespace app
