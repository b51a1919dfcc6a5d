#pragma once

#include "foundation/EventDelegate.h"
#include "services/rater/StandardRaterBase.h"

namespace rater {

// The game's rater: the sessions condition counts launches (stored under "SessionCount"),
// the games condition counts games of this process, balance and wins in a row are 0, and the
// window is always ready. Opening the window raises ShowWindowEvent, which the rating window
// in the menus answers; nothing in the game calls Init, Show or the counters yet.
class StandardRater final : public StandardRaterBase<StandardRater> {
public:
    using StandardRaterBase::Init;
    using StandardRaterBase::Show;

    static constexpr const char* sessionKey = "SessionCount";
    static constexpr const char* kTrigger = "show_apprater_1";

    // Once per process; later calls do nothing.
    void Init() override;
    // One more launch, stored at once.
    void IncrementSessionCount();
    // One more game, in memory.
    void IncrementGameCount() { ++gameCount; }
    bool Show() { return Show(kTrigger); }
    void ShowRaterWindow();

    // Raised when the rating window should open.
    static inline EventDelegate<> ShowWindowEvent;

    int sessionCount = 0;
    int gameCount = 0;
    bool initialized = false;
};

}  // namespace rater
