#pragma once

namespace app {

struct MenuSceneParts;

// The popups of the menus: steering chooser, sign-in, no network, not enough money, leave;
// and the ones the services open over any screen: the thank-you notice of a watched video and
// the rating window.
class MenuPopups {
public:
    static constexpr const char* kRaterTitle = "喜欢这款游戏吗？";
    static constexpr const char* kRaterLine = "给我们打个分吧";
    static constexpr const char* kRaterLater = "以后再说";

    static void Build(MenuSceneParts& parts);

private:
    static void BuildServicePopups(MenuSceneParts& parts);
};

}  // namespace app
