#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// The review prompt's close button comes 2 s of real time after the prompt shows, so the
// player cannot dismiss it unread (the game clock may be stopped on the results screen).
class haoping final : public engine::Component {
public:
    static constexpr float kCloseAfterSeconds = 2.0f;

    // Scene settings.
    engine::Ref<engine::GameObject> Close;

    void OnEnable() override;
};

}  // namespace hud
