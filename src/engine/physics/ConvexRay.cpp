/*
 * Clips a ray against the faces of a convex shape: the hit is where the ray has entered behind the
 * last face, provided it has not left through another before that. Box does this with three pairs
 * of parallel faces, Planes with a list from HullPlanes or BoxPlanes. Within uses the same plane
 * form to test whether points are enclosed. Rays and points must already be in the shape's own
 * frame.
 */
#include "engine/physics/ConvexRay.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btGeometryUtil.h>

namespace engine::convex_ray {

bool Box(const btVector3& halfExtents, const btVector3& from, const btVector3& to,
         btScalar maxFraction, Hit& hit) {
    const btVector3 dir = to - from;
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar h = halfExtents[axis];
        // A ray parallel to these two faces has no crossing to divide for; it either misses or
        // leaves the decision to the other axes.
        if (dir[axis] == btScalar(0)) {
            if (from[axis] < -h || from[axis] > h) {
                return false;
            }
            continue;
        }
        // With half extent 1 and a ray from x = -3 to 3, a is 2 / 6 and b is 4 / 6, so it enters
        // at a third of its length.
        btScalar a = (-h - from[axis]) / dir[axis];
        btScalar b = (h - from[axis]) / dir[axis];
        if (a > b) {
            std::swap(a, b);
        }
        if (a > enter) {
            enter = a;
            enterAxis = axis;
        }
        exit = std::min(exit, b);
    }
    // An entry at or before zero means the ray starts inside, on the surface or past the box. No
    // enter axis is left when the ray has no length.
    if (enterAxis < 0 || !(enter > 0) || enter > exit || enter > maxFraction) {
        return false;
    }
    hit.fraction = enter;
    hit.normal.setZero();
    hit.normal[enterAxis] = dir[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

std::vector<btVector4> HullPlanes(const btConvexHullShape& hull) {
    btAlignedObjectArray<btVector3> points;
    for (int i = 0; i < hull.getNumPoints(); ++i) {
        points.push_back(hull.getScaledPoint(i));
    }
    btAlignedObjectArray<btVector3> planes;
    btGeometryUtil::getPlaneEquationsFromVertices(points, planes);
    std::vector<btVector4> out;
    out.reserve(static_cast<size_t>(planes.size()));
    for (int i = 0; i < planes.size(); ++i) {
        const btVector3& p = planes[i];
        // Bullet keeps the plane's offset in the vector's fourth float. Taking the margin off
        // moves the face outwards: -1 with a margin of 0.04 becomes -1.04.
        out.emplace_back(p.x(), p.y(), p.z(), p[3] - hull.getMargin());
    }
    return out;
}

bool Planes(const std::vector<btVector4>& planes, const btVector3& from, const btVector3& to,
            btScalar maxFraction, Hit& hit) {
    if (planes.empty()) {
        return false;
    }
    const btVector3 dir = to - from;
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    const btVector4* enterPlane = nullptr;
    for (const btVector4& plane : planes) {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        const btScalar distance = n.dot(from) + plane.w();
        const btScalar approach = n.dot(dir);
        if (approach == btScalar(0)) {
            if (distance > 0) {
                return false;  // runs outside this face all along
            }
            continue;
        }
        const btScalar t = -distance / approach;
        // Moving against the outward normal means going in through this face, so the latest such
        // crossing counts; for faces it leaves by, the earliest.
        if (approach < 0) {
            if (t > enter) {
                enter = t;
                enterPlane = &plane;
            }
        } else {
            exit = std::min(exit, t);
        }
    }
    if (enterPlane == nullptr || !(enter > 0) || enter > exit || enter > maxFraction) {
        return false;
    }
    hit.fraction = enter;
    hit.normal.setValue(enterPlane->x(), enterPlane->y(), enterPlane->z());
    return true;
}

bool Within(const std::vector<btVector4>& planes, const std::vector<btVector3>& points) {
    constexpr btScalar kSlack = 0.001f;
    for (const btVector3& p : points) {
        for (const btVector4& plane : planes) {
            if (btVector3(plane.x(), plane.y(), plane.z()).dot(p) + plane.w() > kSlack) {
                return false;
            }
        }
    }
    // Without planes the loops reject nothing, so an empty list must be refused here. An empty
    // point list passes if there are planes.
    return !planes.empty();
}

std::vector<btVector4> BoxPlanes(const btVector3& halfExtents) {
    std::vector<btVector4> planes;
    for (int axis = 0; axis < 3; ++axis) {
        for (const btScalar sign : {btScalar(-1), btScalar(1)}) {
            // For half extent 2 the offset is -2 on both faces, so x = 1.5 gives -0.5 at the
            // positive one, which is inside.
            btVector4 plane(0, 0, 0, -halfExtents[axis]);
            plane[axis] = sign;
            planes.push_back(plane);
        }
    }
    return planes;
}

}  // namespace engine::convex_ray
