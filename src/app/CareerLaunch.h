#pragma once

#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "setup/TrackInfo.h"
#include "setup/TrackSelectInfo.h"

namespace race {
class StageCatalogue;
}

namespace app {

// The career's races from the command line, set up as the career's screens would: a stage of
// a season in one of the season's cars (menus::StageRaceSetup::CarSelected, with the training
// rules while training races remain) or the tutorial race (StageRaceSetup::TutorialRace), each
// only where the career allows it. A locked season (it opens by cups or money), a locked tier
// (cups only) or a car not bought is refused with one line saying what it needs, as is the
// tutorial race once no training race is left.
class CareerLaunch {
public:
    // The process exit code of a refused race or purchase.
    static constexpr int kExitLocked = 4;

    // The stages of the five seasons, read once; throws race::StageCatalogue::Error.
    static const race::StageCatalogue& Stages();
    // The track the options race: the stage's, Monza for the tutorial, the free race's own.
    static setup::TrackInfo::Track RaceTrack(const LaunchOptions& options);
    // The car the race is driven in: --car-slot, else the profile's last car (kept within
    // the season's three).
    static int CarSlot(const LaunchOptions& options);

    // Writes the race into Global after the locks' checks. Needs the profile loaded
    // (Global::Init) and a seeded generator. Returns what the race needs when it is refused.
    static std::optional<std::string> Prepare(const LaunchOptions& options);
    // Why the career does not let the stage be raced in that car (1-based season, 0-based
    // slot); none when it does. Lays nothing out: no "new" sign is used up.
    static std::optional<std::string> Refusal(int seasonNum, const setup::TrackSelectInfo& stage,
                                              int carSlot);
};

}  // namespace app
