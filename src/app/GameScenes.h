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

    // Whether the track scenes get what only a renderer looks at: the drawn road and walls,
    // the roadside objects and the backdrop. A race that nothing draws leaves them out; what
    // drives and collides is the same either way.
    enum class Looks { Drawn, LeftOut };

    static void RegisterAll(engine::Engine& engine, Looks looks = Looks::Drawn);
};

}  // namespace app
