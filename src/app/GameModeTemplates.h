#pragma once

namespace engine {
class Engine;
}

namespace app {

// The ten game-mode templates, under the resource paths the race controller loads them by.
// Each carries its mode's marker points (under "Checkpoints") and a game-mode controller.
class GameModeTemplates {
public:
    static void RegisterAll(engine::Engine& engine);
};

}  // namespace app
