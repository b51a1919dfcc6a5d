#pragma once

#include <string>

#include "setup/GameMode.h"
#include "setup/TrackInfo.h"

namespace setup {

// One stage of a season: what the stage button shows and starts. Read from the stage data
// (StageCatalogue).
struct TrackSelectInfo {
    // The same members and values as the race's game modes.
    using GameMode = setup::GameMode;

    // The stage's name on the loading screen.
    std::string displayName;
    TrackInfo::Track track = TrackInfo::Track::Monza;
    bool isReverse = false;
    // The stage parameter 1..5 that picks the game mode and the car count on its track.
    int additionalParam = 0;
    // The stage's index within its season, 0..9.
    int selectedTrackNum = 0;
    // The mode the stage plays, as the prize conditions show it.
    GameMode gameMode = GameMode::None;
    // The group of stages (1..4) the stage sits in; a tier opens by cups (career::TierLockRule).
    int tierNum = 1;
};

}  // namespace setup
