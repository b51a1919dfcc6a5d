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
// A triangle is listed in every column its box on the ground plane covers, so a few huge
// triangles can ask for billions of entries. The count is taken in 64 bits before anything
// is allocated, and a set of meshes beyond kMaxMembers is refused: Build leaves the grid
// empty and the owner has to find those triangles another way. So is a set whose triangles
// lie farther apart than a float can measure, over which no columns can be laid.
class StaticMeshGrid {
public:
    // Column entries a grid may hold: about 13 times what the largest track needs.
    static constexpr uint64_t kMaxMembers = uint64_t{1} << 23;

    // What a cast asks of the owner of each mesh.
    class Visitor {
    public:
        virtual bool Accepts(int mesh) = 0;
        // A hit at fraction (0..1 along the ray) with the triangle's unit normal; returns the
        // fraction beyond which hits no longer matter (the closest so far, or 1 for all hits).
        virtual float Report(int mesh, int triangle, float fraction, glm::vec3 normal) = 0;

    protected:
        ~Visitor() = default;
    };

    // World-space corners, three per triangle; returns the mesh's number for Accepts/Report.
    int AddMesh(std::span<const glm::vec3> corners);
    void Clear();
    // Column entries the triangles added so far would take; none when they span more than a
    // float can measure.
    std::optional<uint64_t> MemberCount() const;
    // Sorts the triangles added so far into columns; casts need it after every change. False,
    // with nothing castable, when they would take more than kMaxMembers entries or cannot be
    // measured.
    bool Build();

    bool empty() const { return triangles_.empty(); }

    // Reports the triangles the segment from..to crosses, nearest columns first, up to
    // maxFraction; stops once no nearer hit can follow.
    void Cast(glm::vec3 from, glm::vec3 to, float maxFraction, Visitor& visitor) const;

private:
    struct Triangle {
        glm::vec3 corner;
        glm::vec3 edge1;
        glm::vec3 edge2;
        glm::vec3 normal;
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
    static std::optional<uint64_t> MemberCount(const std::vector<Triangle>& triangles,
                                               const Layout& layout);
    // Returns the closest fraction still wanted.
    float TestColumn(int column, glm::vec3 from, glm::vec3 dir, float limit,
                     Visitor& visitor) const;

    std::vector<Triangle> triangles_;
    int meshCount_ = 0;
    glm::vec2 origin_{0.0f};  // x, z of the grid's low corner
    float cell_ = 1.0f;
    int columnsX_ = 0;
    int columnsZ_ = 0;
    std::vector<uint32_t> columnStart_;  // columnsX_ * columnsZ_ + 1 offsets into members_
    std::vector<uint32_t> members_;      // triangle numbers, column by column
    mutable std::vector<uint32_t> stamp_;
    mutable uint32_t castCount_ = 0;
    mutable std::vector<uint8_t> accepted_;  // per mesh, in the current cast
};

}  // namespace engine
