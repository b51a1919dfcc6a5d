#pragma once

#include <memory>
#include <string>

#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace app {

// The generated track data, read once per process: every build of a track scene and every
// instance of its templates shares it. None when the track's files are missing or malformed.
class TrackAssets {
public:
    static std::shared_ptr<const race::TrackAsset> Get(setup::TrackInfo::Track track);
    // Why a race on the track with that stage parameter (on the Desert, its course) cannot be
    // set up from the data, as one line naming the file; empty when it can.
    static std::string Problem(setup::TrackInfo::Track track, int param);
};

}  // namespace app
