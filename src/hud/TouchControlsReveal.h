#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// Keeps the faces of the on-screen controls out of a desktop player's way: on the desktop
// they stay hidden (their touch areas still work) until the first touch or mouse press, then
// show for the rest of the race. On a phone they show from the start. Once shown it does no
// more work.
class TouchControlsReveal : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> faces;

    void Start() override;
    void Update() override;

    bool revealed() const { return revealed_; }

private:
    void Reveal(bool shown);
    bool revealed_ = false;
};

}  // namespace hud
