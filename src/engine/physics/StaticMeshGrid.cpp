/*
 * Finds where a segment meets static triangles by testing those listed in the ground-plane columns
 * it crosses. AddMesh gathers triangles and marks the lists stale. Build measures the extent with
 * LayOut, picks the list type whose numbers fit and has Fill write the lists; Cast switches on
 * that same width to call Walk, which steps from column to column and has TestColumn do the
 * intersections. The hit limit runs through all of this: the visitor's answers lower it, and the
 * walk ends once it lies within the current column.
 */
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

// The box on the ground plane of the corner and the two corners its edges lead to.
void XzBounds(glm::vec3 a, glm::vec3 edge1, glm::vec3 edge2, glm::vec2& lo, glm::vec2& hi) {
    const glm::vec3 b = a + edge1;
    const glm::vec3 c = a + edge2;
    lo = glm::min(glm::vec2(a.x, a.z), glm::min(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
    hi = glm::max(glm::vec2(a.x, a.z), glm::max(glm::vec2(b.x, b.z), glm::vec2(c.x, c.z)));
}

}  // namespace

int StaticMeshGrid::AddMesh(std::span<const glm::vec3> vertices,
                            std::span<const uint32_t> indices) {
    // The number is taken before any triangle is looked at, so a mesh whose triangles are all
    // dropped still needs its flag in a cast's accepted list.
    const int mesh = meshCount_++;
    const size_t count = indices.size() / 3;
    triangles_.reserve(triangles_.size() + count);
    for (size_t i = 0; i < count; ++i) {
        Triangle t;
        t.corner = vertices[indices[i * 3]];
        t.edge1 = vertices[indices[i * 3 + 1]] - t.corner;
        t.edge2 = vertices[indices[i * 3 + 2]] - t.corner;
        const float length = glm::length(glm::cross(t.edge1, t.edge2));
        // TestColumn divides by this same length to get the unit normal, so a zero or non-finite
        // one must not enter the list.
        if (!(length > 0.0f) || !std::isfinite(length)) {
            continue;  // no area (or corners beyond a float's range): nothing a ray could meet
        }
        t.mesh = mesh;
        // The position in the caller's list, not in triangles_: if the second of three triangles
        // is dropped, the others still report as 0 and 2.
        t.index = static_cast<int>(i);
        triangles_.push_back(t);
    }
    // Cast finds nothing from here until Build has run again.
    built_ = false;
    return mesh;
}

int StaticMeshGrid::AddMesh(std::span<const glm::vec3> corners) {
    // Leftover corners are dropped: 7 corners give 7 - 1 = 6 indices, two triangles.
    std::vector<uint32_t> indices(corners.size() - corners.size() % 3);
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint32_t>(i);
    }
    return AddMesh(corners, indices);
}

void StaticMeshGrid::Clear() {
    *this = StaticMeshGrid();
}

StaticMeshGrid::Layout StaticMeshGrid::LayOut() const {
    Layout layout;
    if (triangles_.empty()) {
        return layout;
    }
    // An inside-out box, so the first triangle's bounds replace it whatever their values.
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
    // An extent of 1000 by 300 asks for cells of 1.95, gets 4, and so has 251 by 76 columns.
    layout.cell =
        std::max(kMinCell, std::max(extent.x, extent.y) / static_cast<float>(kMaxColumnsPerSide));
    layout.origin = low;
    // The extra column holds the high edge when the extent is a whole number of cells. At an
    // extent of 4096 the cell is 8 and the sum 513, cut to 512; RangeOf then clamps the high edge
    // into column 511.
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
    // Both ends are inclusive: with origin 0 and cell 4, a box from 3.9 to 4.1 covers columns 0
    // and 1.
    return {column(lo.x, layout.origin.x, layout.columnsX),
            column(hi.x, layout.origin.x, layout.columnsX),
            column(lo.y, layout.origin.y, layout.columnsZ),
            column(hi.y, layout.origin.y, layout.columnsZ)};
}

// Measures everything afresh from the triangles, so it works before Build and costs two passes
// over them. With no triangles the answer is 0, not none.
std::optional<uint64_t> StaticMeshGrid::MemberCount() const {
    const Layout layout = LayOut();
    if (!layout.measurable) {
        return std::nullopt;
    }
    uint64_t total = 0;
    for (const Triangle& t : triangles_) {
        total += RangeOf(t, layout).Count();
    }
    return total;
}

bool StaticMeshGrid::Build() {
    shortColumns_ = {};
    shortEntryColumns_ = {};
    columns_ = {};
    bigs_.clear();
    // Zero means never met: the first stamped cast counts itself as 1, so no triangle looks
    // visited beforehand.
    stamp_.assign(triangles_.size(), 0);
    castCount_ = 0;
    columnsX_ = columnsZ_ = blocksX_ = 0;
    // An empty grid counts as built; Cast turns back on its zero columns instead.
    built_ = true;
    if (triangles_.empty()) {
        return true;
    }
    const Layout layout = LayOut();
    if (!layout.measurable) {
        *this = StaticMeshGrid();
        // The reset has dropped the triangles and the mesh count as well, so meshes must be added
        // again before another Build, and are numbered from 0.
        return false;
    }
    // What the lists take, with the triangles listed by blocks.
    uint64_t covered = 0;
    uint64_t smallEntries = 0;
    uint64_t blockEntries = 0;
    size_t bigCount = 0;
    for (const Triangle& t : triangles_) {
        const ColumnRange r = RangeOf(t, layout);
        covered += r.Count();
        if (r.Count() > static_cast<uint64_t>(kSmallCover)) {
            ++bigCount;
            // A triangle over columns 3..9 by 0..5 covers 42 columns, but touches blocks 0..2 by
            // 0..1 and so costs 6 entries.
            blockEntries += static_cast<uint64_t>(r.x1 / kBlock - r.x0 / kBlock + 1) *
                            static_cast<uint64_t>(r.z1 / kBlock - r.z0 / kBlock + 1);
        } else {
            smallEntries += r.Count();
        }
    }
    // The limit is on coverage, not on entries. As each triangle covers at least one column and
    // takes no more entries than columns, it also keeps triangle numbers and list lengths well
    // inside 32 bits.
    if (covered > kMaxMembers) {
        *this = StaticMeshGrid();
        return false;
    }
    origin_ = layout.origin;
    cell_ = layout.cell;
    columnsX_ = layout.columnsX;
    columnsZ_ = layout.columnsZ;
    // Rounded up so that a partial block at the edge is counted: 10 columns make 3 blocks.
    blocksX_ = (columnsX_ + kBlock - 1) / kBlock;
    constexpr uint64_t kShort = std::numeric_limits<uint16_t>::max();
    const bool shortEntries = triangles_.size() <= kShort && bigCount <= kShort;
    const bool shortOffsets = smallEntries <= kShort && blockEntries <= kShort;
    // 60000 triangles with 200000 small entries get 16-bit entries and 32-bit offsets; 70000
    // triangles get 32 bits for both, however short the lists are.
    width_ = !shortEntries ? Width::Long : shortOffsets ? Width::Short : Width::ShortEntries;
    bigs_.reserve(bigCount);
    switch (width_) {
        case Width::Short:
            Fill(shortColumns_, layout);
            break;
        case Width::ShortEntries:
            Fill(shortEntryColumns_, layout);
            break;
        case Width::Long:
            Fill(columns_, layout);
            break;
    }
    return true;
}

template <class C>
void StaticMeshGrid::Fill(C& columns, const Layout& layout) {
    using Index = typename C::Entry;
    // Every number fits in an entry and every count in an offset (Build chose them so). Each list's
    // count, then its end offset; the triangles go in last to first, each list's end moving back to
    // its start, so every list holds its triangles in the order they were added.
    const size_t columnCount = static_cast<size_t>(columnsX_) * static_cast<size_t>(columnsZ_);
    const int blocksZ = (columnsZ_ + kBlock - 1) / kBlock;
    const size_t blockCount = static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksZ);
    std::vector<typename C::Offset>& start = columns.start;
    std::vector<typename C::Offset>& blockStart = columns.blockStart;
    start.assign(columnCount + 1, 0);
    blockStart.assign(blockCount + 1, 0);
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const ColumnRange r = RangeOf(triangles_[i], layout);
        if (r.Count() > static_cast<uint64_t>(kSmallCover)) {
            // The casts lose nothing, as column numbers stay below kMaxColumnsPerSide.
            bigs_.push_back({static_cast<uint32_t>(i), static_cast<uint16_t>(r.x0),
                             static_cast<uint16_t>(r.x1), static_cast<uint16_t>(r.z0),
                             static_cast<uint16_t>(r.z1)});
            for (int z = r.z0 / kBlock; z <= r.z1 / kBlock; ++z) {
                for (int x = r.x0 / kBlock; x <= r.x1 / kBlock; ++x) {
                    ++blockStart[static_cast<size_t>(z * blocksX_ + x)];
                }
            }
            continue;
        }
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                ++start[static_cast<size_t>(z * columnsX_ + x)];
            }
        }
    }
    // Counts 2, 0, 3 become ends 2, 2, 5, with the spare last slot also 5. Filling backwards then
    // lowers them to the starts 0, 2, 2, while the last slot is never lowered and stays the end of
    // the last list.
    for (size_t i = 1; i <= columnCount; ++i) {
        start[i] += start[i - 1];
    }
    for (size_t i = 1; i <= blockCount; ++i) {
        blockStart[i] += blockStart[i - 1];
    }
    columns.entries.resize(start[columnCount]);
    columns.blockEntries.resize(blockStart[blockCount]);
    size_t bigIndex = bigs_.size();
    for (size_t i = triangles_.size(); i-- > 0;) {
        // The first pass added to bigs_ in rising triangle order, so stepping back through it
        // alongside i finds each big triangle without working out its range again.
        if (bigIndex > 0 && bigs_[bigIndex - 1].triangle == i) {
            const Big& b = bigs_[--bigIndex];
            for (int z = b.z0 / kBlock; z <= b.z1 / kBlock; ++z) {
                for (int x = b.x0 / kBlock; x <= b.x1 / kBlock; ++x) {
                    columns.blockEntries[--blockStart[static_cast<size_t>(z * blocksX_ + x)]] =
                        static_cast<Index>(bigIndex);
                }
            }
            continue;
        }
        // Must give the very range counted in the first pass; one column more or less would move a
        // list's start into its neighbour's entries.
        const ColumnRange r = RangeOf(triangles_[i], layout);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                columns.entries[--start[static_cast<size_t>(z * columnsX_ + x)]] =
                    static_cast<Index>(i);
            }
        }
    }
}

// Tests one column's triangles in the order they were added and returns the limit, lowered by
// whatever the visitor answered. Stamped skips triangles already met by this cast and is needed as
// soon as a cast visits more than one column.
template <class C, bool Stamped>
float StaticMeshGrid::TestColumn(const C& columns, int x, int z, glm::vec3 from, glm::vec3 dir,
                                 float limit, std::span<const uint8_t> accepted,
                                 Visitor& visitor) const {
    // The column's own triangles and its block's big ones that cover it, merged by number.
    const size_t column = static_cast<size_t>(z * columnsX_ + x);
    const size_t block = static_cast<size_t>((z / kBlock) * blocksX_ + x / kBlock);
    size_t own = columns.start[column];
    const size_t ownEnd = columns.start[column + 1];
    size_t shared = columns.blockStart[block];
    const size_t sharedEnd = columns.blockStart[block + 1];
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    // Leaves shared on the entry it returns, so the caller has to step past it before asking for
    // the next one.
    const auto nextShared = [&]() -> uint32_t {
        for (; shared < sharedEnd; ++shared) {
            const Big& b = bigs_[columns.blockEntries[shared]];
            // A block lists what touches any of its columns: in the block of columns 0..3, a
            // triangle starting at x 3 is passed over for column 2.
            if (x >= b.x0 && x <= b.x1 && z >= b.z0 && z <= b.z1) {
                return b.triangle;
            }
        }
        return kNone;
    };
    uint32_t sharedTriangle = nextShared();
    for (;;) {
        const uint32_t ownTriangle = own < ownEnd ? columns.entries[own] : kNone;
        uint32_t i;
        // Own 2 and 7 with shared 5 come out as 2, 5, 7. A triangle is in one list or the other,
        // so the two are equal only when both have run out.
        if (ownTriangle < sharedTriangle) {
            i = ownTriangle;
            ++own;
        } else if (sharedTriangle != kNone) {
            i = sharedTriangle;
            ++shared;
            sharedTriangle = nextShared();
        } else {
            return limit;
        }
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
        // The segment runs parallel to the triangle's plane or has no length. The sign is not
        // looked at, which is what lets both faces be hit.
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
        // As dir is not normalised, this is a share of from..to: 0.25 on a segment 10 long is a
        // hit 2.5 along it.
        const float fraction = glm::dot(t.edge2, q) * inverse;
        // Only strictly nearer hits count, so of two surfaces at one spot (a wall's foot on
        // the road) the mesh met first keeps it, as in Bullet's own test.
        if (!(fraction >= 0.0f) || !(fraction < limit)) {
            continue;
        }
        const glm::vec3 n = glm::cross(t.edge1, t.edge2);
        // The minimum keeps a visitor from widening the search again; one that returns 1 for every
        // hit leaves the limit where it was.
        limit = std::min(limit, visitor.Report(t.mesh, t.index, fraction, n / glm::length(n)));
    }
}

void StaticMeshGrid::Cast(glm::vec3 from, glm::vec3 to, float maxFraction,
                          std::span<const uint8_t> accepted, Visitor& visitor) const {
    // The negated comparison turns away a NaN maxFraction too. TestColumn indexes accepted by mesh
    // number without a check, so a list that is too short has to stop here.
    if (!built_ || columnsX_ == 0 || !(maxFraction > 0.0f) ||
        accepted.size() < static_cast<size_t>(meshCount_)) {
        return;
    }
    // Most rays look for one kind of thing (cars, say) and pass over every mesh.
    if (std::none_of(accepted.begin(), accepted.begin() + meshCount_,
                     [](uint8_t a) { return a != 0; })) {
        return;
    }
    switch (width_) {
        case Width::Short:
            Walk(shortColumns_, from, to, maxFraction, accepted, visitor);
            break;
        case Width::ShortEntries:
            Walk(shortEntryColumns_, from, to, maxFraction, accepted, visitor);
            break;
        case Width::Long:
            Walk(columns_, from, to, maxFraction, accepted, visitor);
            break;
    }
}

// Clips the segment to the grid's rectangle, then crosses whichever column boundary comes next.
// Boundaries are kept as fractions of from..to, like hits, so the two compare directly. Height
// plays no part in choosing columns.
template <class C>
void StaticMeshGrid::Walk(const C& columns, glm::vec3 from, glm::vec3 to, float maxFraction,
                          std::span<const uint8_t> accepted, Visitor& visitor) const {
    const glm::vec3 dir = to - from;
    const glm::vec2 start(from.x, from.z);
    const glm::vec2 step(dir.x, dir.z);
    const glm::vec2 gridHigh = origin_ + cell_ * glm::vec2(columnsX_, columnsZ_);

    // The part of the segment over the grid.
    float t0 = 0.0f;
    float t1 = maxFraction;
    for (int axis = 0; axis < 2; ++axis) {
        // No movement along this axis: the segment is beside the grid for its whole length or
        // within it, and dividing by the step would be meaningless.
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
        // Rounding, or an entry exactly on the high edge, can land one column outside, hence the
        // clamp.
        column[axis] = std::clamp(static_cast<int>((entry[axis] - origin_[axis]) / cell_), 0,
                                  counts[axis] - 1);
        if (step[axis] > 0.0f) {
            stepSign[axis] = 1;
            // With origin 0, cell 4, start 2 and step 10, column 0 ends at (4 - 2) / 10 = 0.2 and
            // the gap is 0.4, so the next boundary, at 8, is met at 0.6.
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
            // Never the nearer boundary, so this axis is never stepped; a vertical ray has both
            // infinite and takes the single-column path below.
            nextBoundary[axis] = kInfinity;
            boundaryGap[axis] = kInfinity;
        }
    }
    // A segment that ends in the column it starts in (a wheel's ray) meets each triangle once
    // without the visit stamps.
    if (std::min(nextBoundary[0], nextBoundary[1]) >= t1) {
        TestColumn<C, false>(columns, column[0], column[1], from, dir, maxFraction, accepted,
                             visitor);
        return;
    }
    // When the counter wraps round, old stamps could match new casts, so they are cleared and
    // counting restarts at 1, keeping 0 for never met.
    if (++castCount_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        castCount_ = 1;
    }
    float limit = maxFraction;
    for (;;) {
        limit =
            TestColumn<C, true>(columns, column[0], column[1], from, dir, limit, accepted, visitor);
        const int axis = nextBoundary[0] < nextBoundary[1] ? 0 : 1;
        // A triangle reaching into later columns may be hit beyond this one. With a hit at 0.3 and
        // an exit at 0.2 the walk goes on, since the next column may hold a hit at 0.25; once the
        // exit reaches 0.3 it ends.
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
