#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace race {

// The Country track's direction boards: the arrow texture scrolls in maxSteps jumps, mirrored
// when the track is driven reversed.
class CountryTrackArrows : public engine::Component {
public:
    static constexpr float kFirstStepSeconds = 0.2f;
    static constexpr float kStepSeconds = 0.33f;

    // Scene setting: the material shared by the boards.
    std::shared_ptr<engine::Material> arrows;
    glm::vec2 offset{0.0f};
    int step = 0;
    int maxSteps = 3;

    CountryTrackArrows();
    void Start() override;
    // Called by name.
    void MoveArrows();
};

}  // namespace race
