#pragma once

#include "engine/core/Transform.h"

// One-coordinate setters and pose copies for transforms.
class TransformExtensions {
public:
    // The other's world position and rotation.
    static void CopyPosRotFrom(engine::Transform& transform, const engine::Transform& other);
    // Change one coordinate of the local position or local Euler angles (degrees), keeping the
    // other two.
    static void SetLocalPositionX(engine::Transform& transform, float x);
    static void SetLocalEulerY(engine::Transform& transform, float y);
    static void SetLocalEulerZ(engine::Transform& transform, float z);
};
