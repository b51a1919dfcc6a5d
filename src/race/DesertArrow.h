#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace race {

// The arrow floating over the player's car on the Desert, pointing at the next gate. It moves
// after everything else in the frame, so it sits on the car where the car ended up.
class DesertArrow : public engine::Component {
public:
    engine::Ref<engine::Transform> pointTarget;
    engine::Ref<engine::Transform> followTarget;
    float followHeight = 3.0f;  // scene setting

    void LateUpdate() override;

    void FollowOver(engine::Transform* target) { followTarget = target; }
    void PointTowards(engine::Transform* target) { pointTarget = target; }

    // Degrees from first to second about axis, signed by the axis.
    static float AngleSigned(glm::vec3 first, glm::vec3 second, glm::vec3 axis);
};

}  // namespace race
