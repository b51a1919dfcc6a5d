#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A triangle-mesh shape that owns its triangles (Bullet's shape only points at them).
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles;
};

class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

bool MeshCollider::concave() const {
    return !convex_ && GetComponentInParent<Rigidbody>() == nullptr;
}

std::vector<glm::vec3> MeshCollider::ShapeCorners(glm::vec3 scale) const {
    std::vector<glm::vec3> corners;
    if (!mesh_) {
        return corners;
    }
    const glm::vec3 offset = center();
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    corners.reserve(idx.size() - idx.size() % 3);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            if (idx[i + k] >= v.size()) {
                LogWarning("MeshCollider: triangle index out of range on " + gameObject().name());
                return {};
            }
            corners.push_back((v[idx[i + k]] - offset) * scale);
        }
    }
    return corners;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(glm::vec3 scale) const {
    if (!mesh_ || mesh_->vertices.empty()) {
        return nullptr;
    }
    if (!concave()) {
        const glm::vec3 offset = center();
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : mesh_->vertices) {
            hull->addPoint(bt::ToBt((v - offset) * scale), false);
        }
        hull->recalcLocalAabb();
        return hull;
    }
    const std::vector<glm::vec3> corners = ShapeCorners(scale);
    if (corners.empty()) {
        return nullptr;
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i < corners.size(); i += 3) {
        triangles->addTriangle(bt::ToBt(corners[i]), bt::ToBt(corners[i + 1]),
                               bt::ToBt(corners[i + 2]), false);
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

}  // namespace engine
