#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A triangle mesh. As a static collider it is used triangle by triangle (roads, walls);
// on a Rigidbody it is always used as its convex hull (a moving concave mesh cannot be
// resolved), as it is when convex is set.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    // Used triangle by triangle, not as a hull.
    bool concave() const;
    // Triangles of the shape, in the order of the mesh; 0 (with a warning) if an index is
    // out of range.
    size_t ShapeTriangleCount() const;
    // A corner (0..2) of a triangle as the shape holds it at that scale.
    glm::vec3 ShapeCorner(size_t triangle, int corner, glm::vec3 scale) const;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
