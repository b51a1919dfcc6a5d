#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace menus {

// A stat bar of segments: at progress p the first floor(count x p) segments show, the rest
// hide (p of 0 or less hides all, 1 or more shows all).
class StatBars : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> bars;

    void SetProgress(float p);
    // How many segments show at p for a bar of `count`.
    static int ShownSegments(int count, float p);
};

}  // namespace menus
