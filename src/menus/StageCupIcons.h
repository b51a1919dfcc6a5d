#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RendererComponent;
}

namespace menus {

// The cups a stage item shows: bronze, silver and gold, lit up to the best cups ever reached on
// the stage (career::StageCupRecord), the others dimmed.
class StageCupIcons : public engine::Component {
public:
    // Scene settings: the stage (0..9) and the three cup pictures, bronze first.
    int stageNum = 0;
    std::array<engine::Ref<engine::RendererComponent>, 3> cups;

    void Init(int seasonNum);
    int shownCups() const { return shown_; }

private:
    int shown_ = 0;
};

}  // namespace menus
