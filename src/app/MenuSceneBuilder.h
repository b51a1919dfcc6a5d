#pragma once

namespace engine {
class Scene;
}

namespace app {

// Builds the menu scene "Main": the title, the three career screens and their shared top bar,
// the garage and the options, the popups, the older pane set, the car pictures' studio and
// the keyboard focus, all wired to one MenuController.
class MenuSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace app
