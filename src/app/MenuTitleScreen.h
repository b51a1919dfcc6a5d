#pragma once

namespace app {

struct MenuSceneParts;

// The title: the game's name, a car, and play, the game services and leave.
class MenuTitleScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
