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
        if (!(length > 0.0f) || !std::isfinite(length)) {
            continue;  // no area (or corners beyond a float's range): nothing a ray could meet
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

namespace {

void XzBounds(glm::vec3 a, glm::vec3 edge1, glm::vec3 edge2, glm::vec2& lo, glm::vec2& hi) {
    const glm::vec3 b = a + edge1;
    const glm::vec3 c = a + edge2;
    lo = glm::min(glm::vec2(a.x, a.z), glm::min(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
    hi = glm::max(glm::vec2(a.x, a.z), glm::max(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
}

}  // namespace

StaticMeshGrid::Layout StaticMeshGrid::LayOut() const {
    Layout layout;
    if (triangles_.empty()) {
        return layout;
    }
    glm::vec2 low(kInfinity);
    glm::vec2 high(-kInfinity);
    for (const Triangle& t : triangles_) {
        glm::vec2 lo, hi;
        XzBounds(t.corner, t.edge1, t.edge2, lo, hi);
        low = glm::min(low, lo);
        high = glm::max(high, hi);
    }
    const glm::vec2 extent = high - low;
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y)) {
        layout.measurable = false;  // each corner within range, but not the distance between
        return layout;
    }
    layout.cell =
        std::max(kMinCell, std::max(extent.x, extent.y) / static_cast<float>(kMaxColumnsPerSide));
    layout.origin = low;
    layout.columnsX = std::min(kMaxColumnsPerSide, static_cast<int>(extent.x / layout.cell) + 1);
    layout.columnsZ = std::min(kMaxColumnsPerSide, static_cast<int>(extent.y / layout.cell) + 1);
    return layout;
}

StaticMeshGrid::ColumnRange StaticMeshGrid::RangeOf(const Triangle& t, const Layout& layout) {
    glm::vec2 lo, hi;
    XzBounds(t.corner, t.edge1, t.edge2, lo, hi);
    const auto column = [&layout](float at, float origin, int count) {
        return std::clamp(static_cast<int>((at - origin) / layout.cell), 0, count - 1);
    };
    return {column(lo.x, layout.origin.x, layout.columnsX),
            column(hi.x, layout.origin.x, layout.columnsX),
            column(lo.y, layout.origin.y, layout.columnsZ),
            column(hi.y, layout.origin.y, layout.columnsZ)};
}

std::optional<uint64_t> StaticMeshGrid::MemberCount(const std::vector<Triangle>& triangles,
                                                    const Layout& layout) {
    if (!layout.measurable) {
        return std::nullopt;
    }
    uint64_t total = 0;
    for (const Triangle& t : triangles) {
        total += RangeOf(t, layout).Count();
    }
    return total;
}

std::optional<uint64_t> StaticMeshGrid::MemberCount() const {
    return MemberCount(triangles_, LayOut());
}

bool StaticMeshGrid::Build() {
    columnStart_.clear();
    members_.clear();
    stamp_.assign(triangles_.size(), 0);
    castCount_ = 0;
    columnsX_ = columnsZ_ = 0;
    if (triangles_.empty()) {
        return true;
    }
    const Layout layout = LayOut();
    if (const auto members = MemberCount(triangles_, layout); !members || *members > kMaxMembers) {
        triangles_.clear();
        stamp_.clear();
        return false;
    }
    origin_ = layout.origin;
    cell_ = layout.cell;
    columnsX_ = layout.columnsX;
    columnsZ_ = layout.columnsZ;

    // Within the cap every offset fits in 32 bits.
    const size_t columns = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
    columnStart_.assign(columns + 1, 0);
    for (const Triangle& t : triangles_) {
        const ColumnRange r = RangeOf(t, layout);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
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
        const ColumnRange r = RangeOf(triangles_[i], layout);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                members_[fill[static_cast<size_t>(z * columnsX_ + x)]++] = static_cast<uint32_t>(i);
            }
        }
    }
    return true;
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
