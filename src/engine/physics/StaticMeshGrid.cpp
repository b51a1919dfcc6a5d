#include "engine/physics/StaticMeshGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Columns no narrower than a car's length, and at most this many a side, so a ground plane
// of two huge triangles cannot ask for millions of them.
constexpr float kMinCell = 4.0f;
constexpr int kMaxColumnsPerSide = 512;

// Hits this close outside a triangle still count, so a ray down a shared edge meets one of
// the two triangles instead of slipping between them.
constexpr float kEdgeTolerance = 1e-5f;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

int StaticMeshGrid::AddMesh(std::span<const glm::vec3> corners) {
    const int mesh = meshCount_++;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        Triangle t;
        t.corner = corners[i];
        t.edge1 = corners[i + 1] - corners[i];
        t.edge2 = corners[i + 2] - corners[i];
        const glm::vec3 n = glm::cross(t.edge1, t.edge2);
        const float length = glm::length(n);
        if (!(length > 0.0f)) {
            continue;  // no area: nothing a ray could meet
        }
        t.normal = n / length;
        t.mesh = mesh;
        t.index = static_cast<int>(i / 3);
        triangles_.push_back(t);
    }
    return mesh;
}

void StaticMeshGrid::Clear() {
    triangles_.clear();
    meshCount_ = 0;
    columnsX_ = columnsZ_ = 0;
    columnStart_.clear();
    members_.clear();
    stamp_.clear();
}

void StaticMeshGrid::Build() {
    columnStart_.clear();
    members_.clear();
    stamp_.assign(triangles_.size(), 0);
    castCount_ = 0;
    if (triangles_.empty()) {
        columnsX_ = columnsZ_ = 0;
        return;
    }
    glm::vec2 low(kInfinity);
    glm::vec2 high(-kInfinity);
    auto xzBounds = [](const Triangle& t, glm::vec2& lo, glm::vec2& hi) {
        const glm::vec3 b = t.corner + t.edge1;
        const glm::vec3 c = t.corner + t.edge2;
        lo = glm::min(glm::vec2(t.corner.x, t.corner.z),
                      glm::min(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
        hi = glm::max(glm::vec2(t.corner.x, t.corner.z),
                      glm::max(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
    };
    for (const Triangle& t : triangles_) {
        glm::vec2 lo, hi;
        xzBounds(t, lo, hi);
        low = glm::min(low, lo);
        high = glm::max(high, hi);
    }
    const glm::vec2 extent = high - low;
    cell_ =
        std::max(kMinCell, std::max(extent.x, extent.y) / static_cast<float>(kMaxColumnsPerSide));
    origin_ = low;
    columnsX_ = std::min(kMaxColumnsPerSide, static_cast<int>(extent.x / cell_) + 1);
    columnsZ_ = std::min(kMaxColumnsPerSide, static_cast<int>(extent.y / cell_) + 1);

    auto columnRange = [&](const Triangle& t, int& x0, int& x1, int& z0, int& z1) {
        glm::vec2 lo, hi;
        xzBounds(t, lo, hi);
        x0 = std::clamp(static_cast<int>((lo.x - origin_.x) / cell_), 0, columnsX_ - 1);
        x1 = std::clamp(static_cast<int>((hi.x - origin_.x) / cell_), 0, columnsX_ - 1);
        z0 = std::clamp(static_cast<int>((lo.y - origin_.y) / cell_), 0, columnsZ_ - 1);
        z1 = std::clamp(static_cast<int>((hi.y - origin_.y) / cell_), 0, columnsZ_ - 1);
    };
    const size_t columns = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
    columnStart_.assign(columns + 1, 0);
    for (const Triangle& t : triangles_) {
        int x0, x1, z0, z1;
        columnRange(t, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                ++columnStart_[static_cast<size_t>(z * columnsX_ + x) + 1];
            }
        }
    }
    for (size_t i = 1; i <= columns; ++i) {
        columnStart_[i] += columnStart_[i - 1];
    }
    members_.resize(columnStart_[columns]);
    std::vector<uint32_t> fill(columnStart_.begin(), columnStart_.end() - 1);
    for (size_t i = 0; i < triangles_.size(); ++i) {
        int x0, x1, z0, z1;
        columnRange(triangles_[i], x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                members_[fill[static_cast<size_t>(z * columnsX_ + x)]++] = static_cast<uint32_t>(i);
            }
        }
    }
}

float StaticMeshGrid::TestColumn(int column, glm::vec3 from, glm::vec3 dir, float limit,
                                 Visitor& visitor) const {
    const uint32_t end = columnStart_[static_cast<size_t>(column) + 1];
    for (uint32_t m = columnStart_[static_cast<size_t>(column)]; m < end; ++m) {
        const uint32_t i = members_[m];
        if (stamp_[i] == castCount_) {
            continue;  // met in an earlier column
        }
        stamp_[i] = castCount_;
        const Triangle& t = triangles_[i];
        if (accepted_[static_cast<size_t>(t.mesh)] == 0) {
            continue;
        }
        // Moller-Trumbore, both faces.
        const glm::vec3 p = glm::cross(dir, t.edge2);
        const float det = glm::dot(t.edge1, p);
        if (det == 0.0f) {
            continue;
        }
        const float inverse = 1.0f / det;
        const glm::vec3 s = from - t.corner;
        const float u = glm::dot(s, p) * inverse;
        if (u < -kEdgeTolerance || u > 1.0f + kEdgeTolerance) {
            continue;
        }
        const glm::vec3 q = glm::cross(s, t.edge1);
        const float v = glm::dot(dir, q) * inverse;
        if (v < -kEdgeTolerance || u + v > 1.0f + kEdgeTolerance) {
            continue;
        }
        const float fraction = glm::dot(t.edge2, q) * inverse;
        // Only strictly nearer hits count, so of two surfaces at one spot (a wall's foot on
        // the road) the mesh met first keeps it, as in Bullet's own test.
        if (!(fraction >= 0.0f) || !(fraction < limit)) {
            continue;
        }
        limit = std::min(limit, visitor.Report(t.mesh, t.index, fraction, t.normal));
    }
    return limit;
}

void StaticMeshGrid::Cast(glm::vec3 from, glm::vec3 to, float maxFraction, Visitor& visitor) const {
    if (triangles_.empty() || !(maxFraction > 0.0f)) {
        return;
    }
    // Most rays look for one kind of thing (cars, say) and pass over every mesh.
    bool anyAccepted = false;
    accepted_.resize(static_cast<size_t>(meshCount_));
    for (int mesh = 0; mesh < meshCount_; ++mesh) {
        const bool accepts = visitor.Accepts(mesh);
        accepted_[static_cast<size_t>(mesh)] = accepts ? 1 : 0;
        anyAccepted = anyAccepted || accepts;
    }
    if (!anyAccepted) {
        return;
    }
    if (++castCount_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        castCount_ = 1;
    }
    const glm::vec3 dir = to - from;
    const glm::vec2 start(from.x, from.z);
    const glm::vec2 step(dir.x, dir.z);
    const glm::vec2 gridHigh = origin_ + cell_ * glm::vec2(columnsX_, columnsZ_);

    // The part of the segment over the grid.
    float t0 = 0.0f;
    float t1 = maxFraction;
    for (int axis = 0; axis < 2; ++axis) {
        if (step[axis] == 0.0f) {
            if (start[axis] < origin_[axis] || start[axis] > gridHigh[axis]) {
                return;
            }
            continue;
        }
        float a = (origin_[axis] - start[axis]) / step[axis];
        float b = (gridHigh[axis] - start[axis]) / step[axis];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) {
        return;
    }

    // Walk the columns in the order the segment crosses them.
    const glm::vec2 entry = start + step * t0;
    int column[2];
    int stepSign[2];
    float nextBoundary[2];
    float boundaryGap[2];
    const int counts[2] = {columnsX_, columnsZ_};
    for (int axis = 0; axis < 2; ++axis) {
        column[axis] = std::clamp(static_cast<int>((entry[axis] - origin_[axis]) / cell_), 0,
                                  counts[axis] - 1);
        if (step[axis] > 0.0f) {
            stepSign[axis] = 1;
            nextBoundary[axis] =
                (origin_[axis] + cell_ * static_cast<float>(column[axis] + 1) - start[axis]) /
                step[axis];
            boundaryGap[axis] = cell_ / step[axis];
        } else if (step[axis] < 0.0f) {
            stepSign[axis] = -1;
            nextBoundary[axis] =
                (origin_[axis] + cell_ * static_cast<float>(column[axis]) - start[axis]) /
                step[axis];
            boundaryGap[axis] = -cell_ / step[axis];
        } else {
            stepSign[axis] = 0;
            nextBoundary[axis] = kInfinity;
            boundaryGap[axis] = kInfinity;
        }
    }
    float limit = maxFraction;
    for (;;) {
        limit = TestColumn(column[1] * columnsX_ + column[0], from, dir, limit, visitor);
        const int axis = nextBoundary[0] < nextBoundary[1] ? 0 : 1;
        const float exit = std::min(nextBoundary[axis], t1);
        if (limit <= exit || exit >= t1) {
            return;  // nothing nearer can lie in a later column
        }
        column[axis] += stepSign[axis];
        if (column[axis] < 0 || column[axis] >= counts[axis]) {
            return;
        }
        nextBoundary[axis] += boundaryGap[axis];
    }
}

}  // namespace engine
