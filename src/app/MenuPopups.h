#pragma once

namespace app {

struct MenuSceneParts;

// The popups of the menus: steering chooser, sign-in, no network, not enough money, leave.
class MenuPopups {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
