#pragma once

namespace app {

struct MenuSceneParts;

// The stage screen: the class and tier top bar, the four tiers of stage cards.
class MenuStageScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
