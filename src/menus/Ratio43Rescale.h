#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace menus {

// On a 4:3 screen the object takes the local scale `vec` when it is created.
class Ratio43Rescale : public engine::Component {
public:
    glm::vec3 vec{1.0f};
    void Awake() override;
};

}  // namespace menus
