#pragma once

namespace app {

struct MenuSceneParts;

// The garage: the fifteen cars in a list that scrolls, each with its lock.
class MenuGarageScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
