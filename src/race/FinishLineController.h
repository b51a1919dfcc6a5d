#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace race {

// The finish line of a race scene; Domination races finish elsewhere on the track.
class FinishLineController : public engine::Component {
public:
    static constexpr glm::vec3 kDominationPosition{-537.9615f, 13.2504f, 18.3199f};

    void Start() override;
};

}  // namespace race
