#pragma once

namespace race {

class GameController;

// The curtain between the menus and a race as the race controller sees it: the menus' loader,
// a floor above, implements it and registers itself while it lives. A race scene tells it that
// the player came to race, asks it for the player's tap when a normal race is ready (the tap
// starts the countdown), hands it a training race to start, and brings it down over a restart
// or the way back to the menus. Without a curtain (headless runs, tests) a training race
// starts on its own and a normal one waits for StartCountdown from whoever runs it.
class RaceCurtain {
public:
    virtual ~RaceCurtain() = default;

    // The curtain of the process; null without one.
    static inline RaceCurtain* instance = nullptr;

    // A race scene has been entered: the next visit of the menus comes back from a race.
    virtual void RaceSceneStarted() = 0;
    // A normal race is ready: the curtain asks for the player's tap, which starts the race's
    // countdown (GameController::StartCountdown).
    virtual void AskForTap(GameController& race) = 0;
    // A training race is ready: the curtain lifts and starts it (StartRaceWithDelay).
    virtual void TutorialLoaded(GameController& race) = 0;
    // The profile has run its last training race: the curtain's tutorial notice goes.
    virtual void HideTutorialNotice() = 0;
    // The race restarts: the curtain comes down over the reload, its planes at once when asked.
    virtual void ShowForRestart(bool instantShowPlanes) = 0;
    // The race leaves for the menus: a plain cover hides the scene change.
    virtual void ShowLoadingWindow() = 0;
    // The curtain is over the screen (the race is not to be paused then).
    virtual bool IsShowing() const = 0;
};

}  // namespace race
