#pragma once

namespace app {

struct MenuSceneParts;

// The car screen: the season's three car cards with pictures, stats and locks.
class MenuCarScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
