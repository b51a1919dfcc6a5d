#pragma once

#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace app {

struct TrackScenery;

// The track's roadside objects from its scenery file, batched by kind into one mesh per
// square of ground so the whole lot draws in a few calls: tall objects cast sun shadows,
// small ones stop being drawn sooner. Also the far backdrop (hills, mountains or dunes) that
// rings the horizon and moves with the camera.
class RoadsideScenery {
public:
    static constexpr const char* kRootName = "Scenery";
    static constexpr const char* kBackdropName = "Backdrop";
    // Side of a batching square, metres.
    static constexpr float kChunkMetres = 100.0f;

    // scenery: the track's scenery file (none: the backdrop alone).
    static void Build(const race::TrackAsset& asset, setup::TrackInfo::Track track,
                      const TrackScenery* scenery);
};

}  // namespace app
