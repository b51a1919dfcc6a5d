#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes

namespace app {

// Keeps the far backdrop centred on the main camera across the ground, at its own height,
// so the horizon's hills never come nearer however far the car drives.
class BackdropFollower : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace app
