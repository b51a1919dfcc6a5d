/*
 * Feeds the base set-up with getters for two counters and with a launch action that fires
 * ShowWindowEvent.
 */
#include "services/rater/StandardRater.h"

#include "engine/core/Ref.h"
#include "foundation/EventExtensions.h"

namespace rater {

void StandardRater::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    sessionCount = engine::PlayerPrefs::GetInt(sessionKey);
    const engine::Ref<StandardRater> self(this);
    // The getters read the fields at each call, so later increments count; they give 0 once the
    // component is gone.
    Init([self] { return self ? self->sessionCount : 0; },
         [self] { return self ? self->gameCount : 0; }, [] { return 0; }, [] { return 0; },
         [] { return true; },
         [self] {
             if (self) {
                 self->ShowRaterWindow();
             }
         });
}

// Init must run first: it loads the stored count, and an increment from 0 would overwrite that
// total with 1.
void StandardRater::IncrementSessionCount() {
    ++sessionCount;
    engine::PlayerPrefs::SetInt(sessionKey, sessionCount);
}

void StandardRater::ShowRaterWindow() {
    EventExtensions::EventExtensions::Fire(ShowWindowEvent);
}

}  // namespace rater
