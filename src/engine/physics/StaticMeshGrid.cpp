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
    return AddMesh(corners.size() / 3, [corners](size_t triangle, int corner) {
        return corners[triangle * 3 + corner];
    });
}

int StaticMeshGrid::AddMesh(size_t triangleCount, const CornerSource& corner) {
    const int mesh = meshCount_++;
    for (size_t i = 0; i < triangleCount; ++i) {
        Triangle t;
        t.corner = corner(i, 0);
        t.edge1 = corner(i, 1) - t.corner;
        t.edge2 = corner(i, 2) - t.corner;
        const float length = glm::length(glm::cross(t.edge1, t.edge2));
        if (!(length > 0.0f) || !std::isfinite(length)) {
            continue;  // no area (or corners beyond a float's range): nothing a ray could meet
        }
        t.mesh = mesh;
        t.index = static_cast<int>(i);
        triangles_.push_back(t);
    }
    return mesh;
}

void StaticMeshGrid::Reserve(size_t triangles) {
    triangles_.reserve(triangles_.size() + triangles);
}

void StaticMeshGrid::Clear() {
    triangles_.clear();
    triangles_.shrink_to_fit();
    meshCount_ = 0;
    columnsX_ = columnsZ_ = 0;
    columnStart_.clear();
    columnStart_.shrink_to_fit();
    shortMembers_.clear();
    shortMembers_.shrink_to_fit();
    members_.clear();
    members_.shrink_to_fit();
    stamp_.clear();
    stamp_.shrink_to_fit();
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
    shortMembers_.clear();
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
    if (triangles_.size() <= size_t{1} << 16) {
        Fill(shortMembers_, layout);
    } else {
        Fill(members_, layout);
    }
    return true;
}

template <class Member>
void StaticMeshGrid::Fill(std::vector<Member>& members, const Layout& layout) {
    // Within the cap every offset fits in 32 bits. Each column's count, then its end offset;
    // the triangles go in last to first, each column's end moving back to its start, so
    // every column lists its triangles in the order they were added.
    const size_t columns = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
    columnStart_.assign(columns + 1, 0);
    for (const Triangle& t : triangles_) {
        const ColumnRange r = RangeOf(t, layout);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                ++columnStart_[static_cast<size_t>(z * columnsX_ + x)];
            }
        }
    }
    for (size_t i = 1; i <= columns; ++i) {
        columnStart_[i] += columnStart_[i - 1];
    }
    members.resize(columnStart_[columns]);
    for (size_t i = triangles_.size(); i-- > 0;) {
        const ColumnRange r = RangeOf(triangles_[i], layout);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                members[--columnStart_[static_cast<size_t>(z * columnsX_ + x)]] =
                    static_cast<Member>(i);
            }
        }
    }
}

template <class Member, bool Stamped>
float StaticMeshGrid::TestColumn(const std::vector<Member>& members, int column, glm::vec3 from,
                                 glm::vec3 dir, float limit, std::span<const uint8_t> accepted,
                                 Visitor& visitor) const {
    const uint32_t end = columnStart_[static_cast<size_t>(column) + 1];
    for (uint32_t m = columnStart_[static_cast<size_t>(column)]; m < end; ++m) {
        const uint32_t i = members[m];
        if constexpr (Stamped) {
            if (stamp_[i] == castCount_) {
                continue;  // met in an earlier column
            }
            stamp_[i] = castCount_;
        }
        const Triangle& t = triangles_[i];
        if (accepted[static_cast<size_t>(t.mesh)] == 0) {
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
        const glm::vec3 n = glm::cross(t.edge1, t.edge2);
        limit = std::min(limit, visitor.Report(t.mesh, t.index, fraction, n / glm::length(n)));
    }
    return limit;
}

void StaticMeshGrid::Cast(glm::vec3 from, glm::vec3 to, float maxFraction,
                          std::span<const uint8_t> accepted, Visitor& visitor) const {
    if (triangles_.empty() || !(maxFraction > 0.0f) ||
        accepted.size() < static_cast<size_t>(meshCount_)) {
        return;
    }
    // Most rays look for one kind of thing (cars, say) and pass over every mesh.
    if (std::none_of(accepted.begin(), accepted.begin() + meshCount_,
                     [](uint8_t a) { return a != 0; })) {
        return;
    }
    if (!shortMembers_.empty()) {
        Walk(shortMembers_, from, to, maxFraction, accepted, visitor);
    } else {
        Walk(members_, from, to, maxFraction, accepted, visitor);
    }
}

template <class Member>
void StaticMeshGrid::Walk(const std::vector<Member>& members, glm::vec3 from, glm::vec3 to,
                          float maxFraction, std::span<const uint8_t> accepted,
                          Visitor& visitor) const {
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
    // A segment that ends in the column it starts in (a wheel's ray) meets each triangle once
    // without the visit stamps.
    if (std::min(nextBoundary[0], nextBoundary[1]) >= t1) {
        TestColumn<Member, false>(members, column[1] * columnsX_ + column[0], from, dir,
                                  maxFraction, accepted, visitor);
        return;
    }
    if (++castCount_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        castCount_ = 1;
    }
    float limit = maxFraction;
    for (;;) {
        limit = TestColumn<Member, true>(members, column[1] * columnsX_ + column[0], from, dir,
                                         limit, accepted, visitor);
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
