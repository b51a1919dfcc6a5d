#pragma once

#include <string>

#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace race {
class TrackController;
}

namespace app {

// The track-controller templates of a track, by resource path: the controller with its
// checkpoints (trigger boxes, driving order) and its grid, reading the scene's buoys when it
// is instantiated. The race controller picks one at load time.
class TrackTemplates {
public:
    enum class Variant { Normal, Reverse, Tutorial };

    // "Tracks/Monza/NormalTrack", ".../ReverseTrack", ".../TutorialTrack".
    static std::string Path(setup::TrackInfo::Track track, Variant variant);
    // "Tracks/Monza/GameMode": the scene's default game mode (a plain race).
    static std::string GameModePath(setup::TrackInfo::Track track);

    // The track's data is read when a template is first instantiated; without it the
    // templates make empty objects.
    static void Register(engine::Engine& engine, setup::TrackInfo::Track track);

    // Fills root with a controller of that variant; also used for the Desert's own
    // controller, whose checkpoints are the gates instead.
    static race::TrackController* BuildController(engine::GameObject& root,
                                                  const race::TrackAsset& asset, Variant variant);
};

}  // namespace app
