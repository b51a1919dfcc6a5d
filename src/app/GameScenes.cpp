/*
 * Registers the game's scenes with the engine: the main menu, one scene per track and the loader.
 * The shared pieces, namely the tween system, car assets, recordings and templates, are registered
 * alongside. The scene builders are stored as functions for the engine to call, so registering
 * builds no scene.
 */
#include "app/GameScenes.h"

#include <memory>
#include <string>

#include "app/GameModeTemplates.h"
#include "app/LoaderSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/TrackSceneBuilder.h"
#include "app/TrackTemplates.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "menus/Loader.h"
#include "opponents/RecordingManager.h"
#include "setup/TrackInfo.h"
#include "vehicle/CarCatalogue.h"

namespace app {

void GameScenes::RegisterAll(engine::Engine& engine, Looks looks) {
    // An existing tween system is kept, so there are never two added from here.
    if (engine.GetSystem<engine::TweenSystem>() == nullptr) {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
    }
    vehicle::CarCatalogue::RegisterAssets();
    opponents::RecordingManager::RegisterAsset();
    engine.RegisterScene(kMainScene, [](engine::Scene& scene) {
        // A run that went straight into a race meets the curtain only now.
        if (menus::Loader::instance == nullptr) {
            LoaderSceneBuilder::BuildFinished();
        }
        MenuSceneBuilder::Build(scene);
    });

    using Track = setup::TrackInfo::Track;
    for (Track track : {Track::Monza, Track::Canyon, Track::Country, Track::Desert, Track::Test}) {
        TrackTemplates::Register(engine, track);
        // looks is captured by value because the function is called after RegisterAll has
        // returned; a reference to the parameter would dangle.
        engine.RegisterScene(
            std::string(setup::TrackInfo::LevelName(track)),
            [looks](engine::Scene& scene) { TrackSceneBuilder::Build(scene, looks); });
    }
    GameModeTemplates::RegisterAll(engine);
    engine.RegisterScene(LoaderSceneBuilder::kSceneName,
                         [](engine::Scene& scene) { LoaderSceneBuilder::Build(scene); });
}

}  // namespace app
