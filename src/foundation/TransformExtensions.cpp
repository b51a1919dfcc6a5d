/*
 * Changes a transform's pose through its setters: the world pose in one call, or one local
 * coordinate by reading the vector, replacing that part and writing it back.
 */
#include "foundation/TransformExtensions.h"

void TransformExtensions::CopyPosRotFrom(engine::Transform& transform,
                                         const engine::Transform& other) {
    transform.SetPositionAndRotation(other.position(), other.rotation());
}

void TransformExtensions::SetLocalPositionX(engine::Transform& transform, float x) {
    // A copy, so nothing moves until SetLocalPosition gets it.
    glm::vec3 p = transform.localPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void TransformExtensions::SetLocalEulerY(engine::Transform& transform, float y) {
    glm::vec3 e = transform.localEulerAngles();
    e.y = y;
    transform.SetLocalEulerAngles(e);
}

void TransformExtensions::SetLocalEulerZ(engine::Transform& transform, float z) {
    glm::vec3 e = transform.localEulerAngles();
    e.z = z;
    transform.SetLocalEulerAngles(e);
}
