#pragma once

#include <memory>

#include "app/GameScenes.h"
#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace engine {
class Scene;
}

namespace app {

// Assembles a race scene from its track's generated data: the solid track (road, walls,
// terrain), the AI's "TrackPoints", the buoys, the scene's own track controller (a copy of
// the normal template; the Desert's carries the gate pool), the intro cameras, the finish
// line, the Country's arrows, the light, the race and HUD cameras, the HUD and the race
// controller with its settings. The race data (Global::raceData) decides the track and its
// direction, here and when the race controller builds the race.
class TrackSceneBuilder {
public:
    static constexpr const char* kTrackControllerName = "TrackController";
    static constexpr const char* kGameControllerName = "GameController";
    static constexpr const char* kMainCameraName = "Main Camera";
    static constexpr const char* kAuxCameraName = "AuxCamera";
    static constexpr const char* kLightName = "Directional Light";
    static constexpr const char* kFinishLineName = "FinishLine";
    static constexpr const char* kArrowsName = "Arrows";
    static constexpr const char* kIntroCamerasName = "IntroCameras";
    static constexpr const char* kGatesName = "Checkpoints";

    // Builds the race's track into the scene being loaded (a scene opened without a race races
    // a debug race on its own track); a track without data gives a scene with a race
    // controller and a HUD but no track.
    // Without looks the scene has nothing of the scenery file: no drawn road and walls, no
    // kerbs, no roadside objects and no backdrop (a race that no renderer sees).
    static void Build(engine::Scene& scene, GameScenes::Looks looks);
    static void Build(const std::shared_ptr<const race::TrackAsset>& loaded,
                      const setup::TrackInfo& info, GameScenes::Looks looks);
};

}  // namespace app
