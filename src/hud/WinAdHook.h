#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// On the results screen of a won race: notes the win for the channel's review prompt
// ("playTimes" = 1) and then lets the prompt's object decide whether to show.
class WinAdHook final : public engine::Component {
public:
    // Scene settings: the object of the ChannelReviewPrompt.
    engine::Ref<engine::GameObject> prompt;

    void OnEnable() override;
};

}  // namespace hud
