#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "race/TrackAsset.h"

namespace app {

// An intro camera shown during the countdown: each time it is switched on it glides through
// its poses, reaching the last one when the race starts, and holds there.
class IntroCameraRig : public engine::Component {
public:
    std::vector<race::CameraPose> poses;
    float sweepSeconds = 4.0f;  // game time, the length of the countdown

    void OnEnable() override;
    void Update() override;

    // The pose a share 0..1 of the way through the sweep.
    race::CameraPose PoseAt(float share) const;

private:
    void Apply(const race::CameraPose& pose);
    float elapsed_ = 0.0f;
};

}  // namespace app
