/*
 * Moves its object along a list of camera poses, spending `sweepSeconds` on the whole sweep and
 * then holding the last pose. Enabling it starts the sweep again from the first pose.
 */
#include "app/IntroCameraRig.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void IntroCameraRig::OnEnable() {
    elapsed_ = 0.0f;
    if (!poses.empty()) {
        Apply(poses.front());
    }
}

void IntroCameraRig::Update() {
    if (poses.empty()) {
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    // A sweep time of 0 or less goes straight to the last pose and avoids the division.
    Apply(PoseAt(sweepSeconds > 0.0f ? elapsed_ / sweepSeconds : 1.0f));
}

race::CameraPose IntroCameraRig::PoseAt(float share) const {
    if (poses.size() < 2) {
        return poses.empty() ? race::CameraPose{} : poses.front();
    }
    const float along = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(poses.size() - 1);
    // With four poses, a share of 0.5 gives 1.5: halfway from pose 1 to pose 2. A share of 1 gives
    // 3, held to 2 so that `from + 1` still exists, with t = 1.
    const size_t from = std::min(static_cast<size_t>(along), poses.size() - 2);
    const float t = along - static_cast<float>(from);
    const race::CameraPose& a = poses[from];
    const race::CameraPose& b = poses[from + 1];
    race::CameraPose pose;
    pose.position = glm::mix(a.position, b.position, t);
    pose.yawDegrees = engine::math::LerpAngle(a.yawDegrees, b.yawDegrees, t);
    pose.pitchDegrees = a.pitchDegrees + (b.pitchDegrees - a.pitchDegrees) * t;
    return pose;
}

void IntroCameraRig::Apply(const race::CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetEulerAngles(glm::vec3(pose.pitchDegrees, pose.yawDegrees, 0.0f));
}

}  // namespace app
