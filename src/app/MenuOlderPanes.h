#pragma once

namespace app {

struct MenuSceneParts;

// The older pane set: its title, car and track panes, options and credits pages.
class MenuOlderPanes {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
