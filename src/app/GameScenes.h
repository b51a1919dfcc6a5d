#pragma once

namespace engine {
class Engine;
}

namespace app {

// Every scene and template of the game, in build order: "Main" (the menus), then the five
// track scenes in track order, then "Loader" (the first scene of a launch); the templates of
// the tracks, the game modes and the cars. Also adds the engine services the scenes need
// (tweens); drawing is the caller's choice of renderer.
class GameScenes {
public:
    static constexpr const char* kMainScene = "Main";

    static void RegisterAll(engine::Engine& engine);
};

}  // namespace app
