#pragma once

#include <vector>

#include <LinearMath/btVector3.h>

class btConvexHullShape;

namespace engine {

// Exact ray tests for the convex shapes cars are made of, in the shape's own frame. They
// answer as Bullet's general convex cast does (a ray that starts inside a shape does not hit
// it) at a fraction of its cost: the cars' sensing rays meet a box and a hull per car.
namespace convex_ray {

// A hit's fraction along from..to and the outward normal of the face it enters.
struct Hit {
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
};

// The box centred on the origin with those half extents.
bool Box(const btVector3& halfExtents, const btVector3& from, const btVector3& to,
         btScalar maxFraction, Hit& hit);

// Faces of a hull as planes (x, y, z: outward unit normal; w: offset, inside when
// normal.p + w <= 0), pushed out by the shape's collision margin.
std::vector<btVector4> HullPlanes(const btConvexHullShape& hull);

bool Planes(const std::vector<btVector4>& planes, const btVector3& from, const btVector3& to,
            btScalar maxFraction, Hit& hit);

// Whether the points (in the planes' frame) all lie within the planes, give or take a
// millimetre.
bool Within(const std::vector<btVector4>& planes, const std::vector<btVector3>& points);

// The faces of a box with those half extents, as planes like a hull's.
std::vector<btVector4> BoxPlanes(const btVector3& halfExtents);

}  // namespace convex_ray
}  // namespace engine
