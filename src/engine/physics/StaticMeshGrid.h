#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The triangles of the world's still meshes, sorted into columns over the ground plane. A
// ray meets only the few triangles in the columns it crosses instead of walking one tree per
// mesh; a wheel's short ray down into a track is one column. Queries are not thread-safe
// (they share one visit stamp per triangle).
//
// A column holds every triangle whose box on the ground plane covers it, in the order they
// were added. A triangle covering up to kSmallCover columns (road, walls) is listed in each; a
// bigger one (terrain) is listed once per block of kBlock x kBlock columns with the columns it
// covers, and a column takes it from its block, so big triangles cost few entries. Either way
// a column meets the same triangles in the same order. The coverage is counted in 64 bits before
// anything is allocated, and a set of meshes covering more than kMaxMembers columns in all
// is refused: Build leaves the grid empty and the owner has to find those triangles another
// way.
//
// A triangle keeps its corner and two edges, as its test takes them (its normal is worked out
// for a hit); entries are 16 bits while the triangle numbers fit, offsets while the lists do.
class StaticMeshGrid {
public:
    // Columns a set of meshes may cover in all: about 13 times what the largest track does.
    static constexpr uint64_t kMaxMembers = uint64_t{1} << 23;
    // A triangle covering more columns than this is listed by blocks of kBlock x kBlock: on
    // the tracks these are the terrain's, and a block lists a few more than each of its
    // columns needs.
    static constexpr int kSmallCover = 16;
    static constexpr int kBlock = 4;

    // What a cast tells the owner of the meshes.
    class Visitor {
    public:
        // A hit at fraction (0..1 along the ray) with the triangle's unit normal; returns the
        // fraction beyond which hits no longer matter (the closest so far, or 1 for all hits).
        virtual float Report(int mesh, int triangle, float fraction, glm::vec3 normal) = 0;

    protected:
        ~Visitor() = default;
    };

    // A mesh in world space, three indices per triangle into its vertices, which must all be
    // in range. Returns the mesh's number for Report.
    int AddMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices);
    // World-space corners, three per triangle.
    int AddMesh(std::span<const glm::vec3> corners);
    void Clear();
    // Columns the triangles added so far cover, summed over the triangles; none when they
    // span more than a float can measure.
    std::optional<uint64_t> MemberCount() const;
    // Sorts the triangles added so far into columns; casts need it after every change. False,
    // with nothing castable, when they would cover more than kMaxMembers columns or cannot be
    // measured.
    bool Build();

    bool empty() const { return triangles_.empty(); }
    int meshCount() const { return meshCount_; }

    // Reports the triangles of the accepted meshes (one flag per mesh number) the segment
    // from..to crosses, nearest columns first, up to maxFraction; stops once no nearer hit
    // can follow.
    void Cast(glm::vec3 from, glm::vec3 to, float maxFraction, std::span<const uint8_t> accepted,
              Visitor& visitor) const;

private:
    struct Triangle {
        glm::vec3 corner;
        glm::vec3 edge1;
        glm::vec3 edge2;
        int mesh;
        int index;
    };
    // Columns over the triangles' extent on the ground plane.
    struct Layout {
        glm::vec2 origin{0.0f};  // x, z of the low corner
        float cell = 1.0f;
        int columnsX = 0;
        int columnsZ = 0;
        bool measurable = true;  // the extent is within a float's range
    };
    struct ColumnRange {
        int x0, x1, z0, z1;
        uint64_t Count() const {
            return static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(z1 - z0 + 1);
        }
    };
    // A triangle listed by blocks, with the columns it covers.
    struct Big {
        uint32_t triangle;
        uint16_t x0, x1, z0, z1;
    };
    // The column lists: entries as wide as the triangle numbers need, offsets as the lists'
    // lengths need.
    template <class EntryType, class OffsetType>
    struct Columns {
        using Entry = EntryType;
        using Offset = OffsetType;
        std::vector<Offset> start;   // per column, then one past the last: into entries
        std::vector<Entry> entries;  // small triangles' numbers, column by column
        std::vector<Offset> blockStart;
        std::vector<Entry> blockEntries;  // indices into bigs_, block by block
    };
    enum class Width { Short, ShortEntries, Long };

    Layout LayOut() const;
    static ColumnRange RangeOf(const Triangle& t, const Layout& layout);
    template <class C>
    void Fill(C& columns, const Layout& layout);
    template <class C, bool Stamped>
    float TestColumn(const C& columns, int x, int z, glm::vec3 from, glm::vec3 dir, float limit,
                     std::span<const uint8_t> accepted, Visitor& visitor) const;
    template <class C>
    void Walk(const C& columns, glm::vec3 from, glm::vec3 to, float maxFraction,
              std::span<const uint8_t> accepted, Visitor& visitor) const;

    std::vector<Triangle> triangles_;  // those with an area, in the order they were added
    int meshCount_ = 0;
    bool built_ = false;
    glm::vec2 origin_{0.0f};  // x, z of the grid's low corner
    float cell_ = 1.0f;
    int columnsX_ = 0;
    int columnsZ_ = 0;
    int blocksX_ = 0;
    std::vector<Big> bigs_;
    Columns<uint16_t, uint16_t> shortColumns_;
    Columns<uint16_t, uint32_t> shortEntryColumns_;
    Columns<uint32_t, uint32_t> columns_;
    Width width_ = Width::Short;
    mutable std::vector<uint32_t> stamp_;
    mutable uint32_t castCount_ = 0;
};

}  // namespace engine
