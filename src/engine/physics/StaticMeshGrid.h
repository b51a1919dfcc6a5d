#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The triangles of the world's still meshes, sorted into columns over the ground plane. A
// ray meets only the few triangles in the columns it crosses instead of walking one tree per
// mesh; a wheel's short ray down into a track is one column. Queries are not thread-safe
// (they share one visit stamp per triangle).
class StaticMeshGrid {
public:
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
    // Sorts the triangles added so far into columns; casts need it after every change.
    void Build();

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
