#pragma once

#include "engine/core/Component.h"

namespace race {

// The back part of a finding, 6 units beyond it along the finding's facing: a car that
// reaches it first came from the wrong side, and the finding is lost.
class FindingBack : public engine::Component {
public:
    static constexpr float kDepth = 6.0f;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
