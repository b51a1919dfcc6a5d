#pragma once

#include "engine/core/Component.h"

namespace race {

// The finish line of a race scene; a mode may have it stand elsewhere on the track.
class FinishLineController : public engine::Component {
public:
    void Start() override;
};

}  // namespace race
