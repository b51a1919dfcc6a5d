#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The triangles of the world's still meshes, sorted into columns over the ground plane. A
// ray meets only the few triangles in the columns it crosses instead of walking one tree per
// mesh; a wheel's short ray down into a track is one column. Queries are not thread-safe
// (they share one visit stamp per triangle).
//
// A triangle is listed in every column its box on the ground plane covers, so a few huge
// triangles can ask for billions of entries. The count is taken in 64 bits before anything
// is allocated, and a set of meshes beyond kMaxMembers is refused: Build leaves the grid
// empty and the owner has to find those triangles another way.
//
// Memory: a triangle keeps its corner and two edges (its normal is worked out for a hit),
// a column entry is 16 bits while there are at most 65,536 triangles, and the columns are
// filled in place from their end offsets.
class StaticMeshGrid {
public:
    // Column entries a grid may hold: about 13 times what the largest track needs.
    static constexpr uint64_t kMaxMembers = uint64_t{1} << 23;

    // What a cast tells the owner of the meshes.
    class Visitor {
    public:
        // A hit at fraction (0..1 along the ray) with the triangle's unit normal; returns the
        // fraction beyond which hits no longer matter (the closest so far, or 1 for all hits).
        virtual float Report(int mesh, int triangle, float fraction, glm::vec3 normal) = 0;

    protected:
        ~Visitor() = default;
    };

    // Corner (0..2) of a triangle of a mesh being added, in world space.
    using CornerSource = std::function<glm::vec3(size_t triangle, int corner)>;

    // World-space corners, three per triangle; returns the mesh's number for Report.
    int AddMesh(std::span<const glm::vec3> corners);
    int AddMesh(size_t triangleCount, const CornerSource& corner);
    // Room for this many more triangles, so adding them grows nothing.
    void Reserve(size_t triangles);
    void Clear();
    // Column entries the triangles added so far would take; none when they span more than a
    // float can measure.
    std::optional<uint64_t> MemberCount() const;
    // Sorts the triangles added so far into columns; casts need it after every change. False,
    // with nothing castable, when they would take more than kMaxMembers entries or cannot be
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
    Layout LayOut() const;
    static ColumnRange RangeOf(const Triangle& t, const Layout& layout);
    static uint64_t MemberCount(const std::vector<Triangle>& triangles, const Layout& layout);
    // Returns the closest fraction still wanted. Stamped: the cast crosses more than one
    // column, so a triangle met in an earlier one is passed over.
    template <class Member, bool Stamped>
    float TestColumn(const std::vector<Member>& members, int column, glm::vec3 from, glm::vec3 dir,
                     float limit, std::span<const uint8_t> accepted, Visitor& visitor) const;
    template <class Member>
    void Fill(std::vector<Member>& members, const Layout& layout);
    template <class Member>
    void Walk(const std::vector<Member>& members, glm::vec3 from, glm::vec3 to, float maxFraction,
              std::span<const uint8_t> accepted, Visitor& visitor) const;

    std::vector<Triangle> triangles_;
    int meshCount_ = 0;
    glm::vec2 origin_{0.0f};  // x, z of the grid's low corner
    float cell_ = 1.0f;
    int columnsX_ = 0;
    int columnsZ_ = 0;
    std::vector<uint32_t> columnStart_;  // columnsX_ * columnsZ_ + 1 offsets into the members
    // Triangle numbers, column by column: the short form while the numbers fit.
    std::vector<uint16_t> shortMembers_;
    std::vector<uint32_t> members_;
    mutable std::vector<uint32_t> stamp_;
    mutable uint32_t castCount_ = 0;
};

}  // namespace engine
