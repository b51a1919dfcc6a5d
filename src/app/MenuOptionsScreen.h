#pragma once

namespace app {

struct MenuSceneParts;

// The options: the steering page and the sound page, and the way to the older menus.
class MenuOptionsScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
