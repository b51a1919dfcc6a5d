#pragma once

#include <string>

#include "app/MeshBuilder.h"
#include "setup/TrackInfo.h"

namespace app {

// The roadside objects' shapes, built from a few flat-shaded pieces on the scenery atlas,
// standing on their origin with +Z towards the road (or along it for fences and hedges).
// A variant number picks among a kind's forms (tall pine or round tree, rock shapes, house
// colours); colours follow the track (sandstone in the Canyon, grey stone elsewhere).
class SceneryModels {
public:
    // Whether the kind is tall enough to cast a shadow worth drawing.
    static bool CastsShadow(const std::string& kind);
    // How far away the kind is still drawn, metres.
    static float DrawDistance(const std::string& kind);
    // The shape of one object; empty for an unknown kind. The gantry spans `scale` metres of
    // road; other kinds are built at their own size (the placement scales them).
    static MeshBuilder Build(const std::string& kind, int variant, setup::TrackInfo::Track track,
                             float scale);
    // Number of variants Build knows for a kind.
    static int Variants(const std::string& kind);
};

}  // namespace app
