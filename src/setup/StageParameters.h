#pragma once

#include <optional>

#include "setup/GameMode.h"
#include "setup/TrackInfo.h"

namespace setup {

// What a stage's parameter (1..5) means on its track: the game mode it plays and how many
// cars race. Only these pairs carry a mode; any other parameter or track leaves the mode and
// the cars as they were (a plain race, or the Desert's courses).
struct StageParameter {
    TrackInfo::Track track;
    int additionalParam;
    GameMode mode;
    int cars;
};

class StageParameters {
public:
    static std::optional<StageParameter> For(TrackInfo::Track track, int additionalParam);
};

}  // namespace setup
