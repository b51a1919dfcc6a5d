/*
 * Turns a shared CollisionMesh into the shape Bullet collides with: a convex hull of its points,
 * or a triangle shape when concave() holds. The setters store their input and then call
 * ShapeChanged(), while CreateShape works from the values it finds when called. Corners are taken
 * relative to the collider's centre and then scaled, and ShapeCorner repeats the same arithmetic
 * so that callers get the corners the shape holds.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The corners Bullet reads: the mesh's own when the shape is the mesh unmoved and unscaled,
// else a moved and scaled copy of its vertices. Either way a corner is what
// (vertex - offset) * scale makes of it, so both give Bullet the same numbers.
struct TriangleStore {
    TriangleStore(std::shared_ptr<const CollisionMesh> source, glm::vec3 offset, glm::vec3 scale)
        : mesh(std::move(source)) {
        // Negative zero counts as moved: -0 - (-0) gives +0, so the mesh's own -0 would differ
        // from what the formula makes of it.
        const bool asIs = offset == glm::vec3(0.0f) && !std::signbit(offset.x) &&
                          !std::signbit(offset.y) && !std::signbit(offset.z) &&
                          scale == glm::vec3(1.0f);
        if (!asIs) {
            moved.reserve(mesh->vertices.size());
            for (const glm::vec3& v : mesh->vertices) {
                moved.push_back((v - offset) * scale);
            }
        }
        const std::vector<glm::vec3>& vertices = asIs ? mesh->vertices : moved;
        btIndexedMesh part;
        part.m_numTriangles = mesh->triangleCount();
        // Bullet takes writable pointers but only reads through them here.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(uint32_t));
        part.m_numVertices = static_cast<int>(vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        // Bullet keeps the pointers and not the data, so moved must not be resized after this;
        // holding mesh keeps the shared indices alive.
        triangles.addIndexedMesh(part, PHY_INTEGER);
    }

    std::shared_ptr<const CollisionMesh> mesh;
    std::vector<glm::vec3> moved;
    btTriangleIndexVertexArray triangles;
};

// A triangle-mesh shape over the collider's mesh (Bullet's shape only points at them).
class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // TriangleStore is the first base, so its triangles exist when Bullet's constructor walks them
    // to build its tree, and they outlive Bullet's part on destruction.
    OwnedTriangleMeshShape(std::shared_ptr<const CollisionMesh> mesh, glm::vec3 offset,
                           glm::vec3 scale)
        : TriangleStore(std::move(mesh), offset, scale), btBvhTriangleMeshShape(&triangles, true) {}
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

size_t MeshCollider::ShapeTriangleCount() const {
    if (!mesh_) {
        return 0;
    }
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    // An incomplete last triple is ignored: 7 indices give 2 triangles, and the seventh is not
    // checked.
    const size_t count = idx.size() / 3;
    for (size_t i = 0; i < count * 3; ++i) {
        if (idx[i] >= v.size()) {
            LogWarning("MeshCollider: triangle index out of range on " + gameObject().name());
            return 0;
        }
    }
    return count;
}

// Nothing is checked here: a mesh must be set and triangle must be below ShapeTriangleCount().
glm::vec3 MeshCollider::ShapeCorner(size_t triangle, int corner, glm::vec3 scale) const {
    const glm::vec3 v = mesh_->vertices[mesh_->indices[triangle * 3 + static_cast<size_t>(corner)]];
    return (v - center()) * scale;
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
        // The points were added without updating the hull's box, so it is computed once here
        // instead of once per point.
        hull->recalcLocalAabb();
        return hull;
    }
    // This also walks the indices, so a mesh with one out of range never reaches Bullet, which
    // would read past the vertices.
    if (ShapeTriangleCount() == 0) {
        return nullptr;
    }
    return std::make_unique<OwnedTriangleMeshShape>(mesh_, center(), scale);
}

}  // namespace engine
