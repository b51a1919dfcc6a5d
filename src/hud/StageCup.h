#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// The cups of one stage button: as many cup icons as the best cups ever won on the stage
// (its stored record), and the highlight bar once all three are won.
class StageCup : public engine::Component {
public:
    // Scene settings.
    int stageNum = 0;  // 0-based
    engine::Ref<engine::GameObject> upBar;
    std::vector<engine::Ref<engine::GameObject>> stageCups;

    // Lays the cups out for the season (1-based) the stage pane shows.
    void Init(int seasonNum);
    // The stored record of this stage in that season, 0..3.
    int GetCupStatus(int seasonNum) const;
};

}  // namespace hud
