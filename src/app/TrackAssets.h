#pragma once

#include <memory>

#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace app {

// The generated track data, read once per process: every build of a track scene and every
// instance of its templates shares it. None when the track's files are missing or malformed.
class TrackAssets {
public:
    static std::shared_ptr<const race::TrackAsset> Get(setup::TrackInfo::Track track);
};

}  // namespace app
