#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace menus {

// Turns the loading emblems: every frame each turns about its local z axis by its speed
// (degrees per second of game time) times the frame time.
class LoadingSpinner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> spinners;
    std::vector<float> speeds;

    void Update() override;
};

}  // namespace menus
