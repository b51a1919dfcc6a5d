#pragma once

namespace app {

struct MenuSceneParts;

// The season screen: the season top bar with its tabs and marker, the five season cards.
class MenuSeasonScreen {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
