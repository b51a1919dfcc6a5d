#pragma once

namespace app {

struct MenuSceneParts;

// The career screens' shared top bar: back, the cup total and the money, garage, options.
class MenuTopBar {
public:
    static void Build(MenuSceneParts& parts);
};

}  // namespace app
