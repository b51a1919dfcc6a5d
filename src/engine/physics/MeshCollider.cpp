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

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(glm::vec3 scale) const {
    if (!mesh_ || mesh_->vertices.empty()) {
        return nullptr;
    }
    const glm::vec3 offset = center();
    const bool onBody = GetComponentInParent<Rigidbody>() != nullptr;
    if (convex_ || onBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : mesh_->vertices) {
            hull->addPoint(bt::ToBt((v - offset) * scale), false);
        }
        hull->recalcLocalAabb();
        return hull;
    }
    if (mesh_->triangleCount() == 0) {
        return nullptr;
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    const size_t vertexCount = v.size();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= vertexCount || idx[i + 1] >= vertexCount || idx[i + 2] >= vertexCount) {
            LogWarning("MeshCollider: triangle index out of range on " + gameObject().name());
            return nullptr;
        }
        triangles->addTriangle(bt::ToBt((v[idx[i]] - offset) * scale),
                               bt::ToBt((v[idx[i + 1]] - offset) * scale),
                               bt::ToBt((v[idx[i + 2]] - offset) * scale), false);
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

}  // namespace engine
