#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space.
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
