#pragma once

namespace engine {
class Scene;
}

namespace app {

// Builds the first scene, "Loader": the curtain that stays for the whole run (the loader with
// its camera, loading planes, panel with the turning emblems and the stage's labels, bar and
// tap area; the loading overlay with its dots and hints; the audio control with the menu music
// and button sounds; the curtain's own touch dispatcher). The loader then loads "Main".
class LoaderSceneBuilder {
public:
    static constexpr const char* kSceneName = "Loader";

    static void Build(engine::Scene& scene);
    // The curtain without its start-up (a run that went straight into a race reaches the
    // menus without having met the loader): it shows nothing until a race is chosen.
    static void BuildFinished();
};

}  // namespace app
