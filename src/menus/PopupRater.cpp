/*
 * Turns a star or a "later" into one answer for the rater. The handlers ignore presses while the
 * popup is not active and hide it before answering, so a second press sends nothing.
 */
#include "menus/PopupRater.h"

#include <string>

#include "services/rater/StandardRater.h"

namespace menus {

PopupRater::PopupRater() {
    RegisterAction("Later", [this] { Later(); });
    for (int stars = 1; stars <= 5; ++stars) {
        RegisterAction("Star" + std::to_string(stars), [this, stars] { Rate(stars); });
    }
}

void PopupRater::Open() {
    Toggle(true);
}

void PopupRater::Later() {
    if (!IsActive()) {
        return;
    }
    Hide();
    rater::StandardRater::Instance()->NoAction();
}

void PopupRater::Rate(int stars) {
    if (!IsActive()) {
        return;
    }
    Hide();
    rater::StandardRater* answers = rater::StandardRater::Instance();
    // With kHighStars at 4, three stars take LowAction and four take HighAction.
    if (stars >= kHighStars) {
        answers->HighAction();
    } else {
        answers->LowAction();
    }
}

}  // namespace menus
