/*
 * Gathers shapes in one growing vertex array and one index array, then copies them into an engine
 * mesh. Every shape notes the vertex count before adding its points and offsets its indices by it,
 * so shapes can be added in any order. Boxes and caps go through Quad and Triangle, which give
 * flat normals; frustum sides and lumps push their own smooth ones. Push turns cell coordinates
 * into atlas coordinates, so stored vertices are already mapped.
 */
#include "app/MeshBuilder.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Noise.h"

namespace app {

namespace {
constexpr float kTau = 6.2831853f;

// For a (0,0,0), b (0,1,0), c (1,1,0) the cross product is (0,0,-1), towards a viewer looking
// along +Z. Points in a line have no direction, so they get straight up instead of a division by
// zero.
glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Clockwise from the front in a left-handed frame: (b - a) x (c - a) points out.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return length > 1e-8f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

void MeshBuilder::Push(glm::vec3 p, glm::vec3 n, glm::vec2 uv, TrackTextures::Cell cell,
                       engine::Color color) {
    vertices_.push_back({p, n, TrackTextures::AtlasUV(cell, uv), color});
}

// The normal comes from a, b and c alone, so d should lie in their plane. The four vertices are
// not shared with neighbours, which keeps edges hard.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, TrackTextures::Cell cell,
                       engine::Color color) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const auto first = static_cast<uint32_t>(vertices_.size());
    Push(a, n, {0, 0}, cell, color);
    Push(b, n, {0, 1}, cell, color);
    Push(c, n, {1, 1}, cell, color);
    Push(d, n, {1, 0}, cell, color);
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, TrackTextures::Cell cell,
                           engine::Color color, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const auto first = static_cast<uint32_t>(vertices_.size());
    Push(a, n, ua, cell, color);
    Push(b, n, ub, cell, color);
    Push(c, n, uc, cell, color);
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, TrackTextures::Cell cell,
                      engine::Color color, bool bottom) {
    const glm::vec3 h = size * 0.5f;
    // Turns corner signs into a point: with centre (0,1,0) and size (2,2,4), p(1,-1,1) is (1,0,2).
    auto p = [&](float x, float y, float z) {
        return centre + glm::vec3(x * h.x, y * h.y, z * h.z);
    };
    // Seen from outside, clockwise (left-handed: +X right, +Y up, +Z away).
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), cell, color);  // -Z
    Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), cell, color);      // +Z
    Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), cell, color);  // -X
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), cell, color);      // +X
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), cell, color);      // top
    // Without the underside a box has five faces, 20 vertices; with it 24.
    if (bottom) {
        Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), cell, color);
    }
}

void MeshBuilder::Frustum(glm::vec3 base, float baseRadius, float topRadius, float height,
                          int sides, TrackTextures::Cell cell, engine::Color color, bool cap) {
    // Upward tilt of the side normals. Radii 2 and 1 over height 2 give 0.5, and (1, 0.5) is
    // perpendicular to the side's direction (-1, 2). The minimum height avoids dividing by zero.
    const float slope = (baseRadius - topRadius) / std::max(height, 1e-4f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 d0(std::sin(a0), 0.0f, std::cos(a0));
        const glm::vec3 d1(std::sin(a1), 0.0f, std::cos(a1));
        // Neighbouring sides compute the same normal at their common edge, so the round looks
        // smooth although each side has its own vertices.
        const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, slope, 0));
        const glm::vec3 n1 = glm::normalize(d1 + glm::vec3(0, slope, 0));
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        const auto first = static_cast<uint32_t>(vertices_.size());
        // Going round clockwise seen from above is a1 -> a0 on the outside.
        if (topRadius > 0.0f) {
            Push(base + d1 * baseRadius, n1, {u1, 0}, cell, color);
            Push(base + d1 * topRadius + glm::vec3(0, height, 0), n1, {u1, 1}, cell, color);
            Push(base + d0 * topRadius + glm::vec3(0, height, 0), n0, {u0, 1}, cell, color);
            Push(base + d0 * baseRadius, n0, {u0, 0}, cell, color);
            indices_.insert(indices_.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
        } else {
            // A cone's tip has no single normal, so each side uses the average of its two edges.
            const glm::vec3 apexNormal = glm::normalize(n0 + n1);
            Push(base + d1 * baseRadius, n1, {u1, 0}, cell, color);
            Push(base + glm::vec3(0, height, 0), apexNormal, {(u0 + u1) * 0.5f, 1}, cell, color);
            Push(base + d0 * baseRadius, n0, {u0, 0}, cell, color);
            indices_.insert(indices_.end(), {first, first + 1, first + 2});
        }
        // The cap is a fan with one triangle per side, running d0 to d1, opposite to the sides, so
        // that it faces up. A cone has no top to close, and the base stays open.
        if (cap && topRadius > 0.0f) {
            const glm::vec3 top = base + glm::vec3(0, height, 0);
            Triangle(top, base + d0 * topRadius + glm::vec3(0, height, 0),
                     base + d1 * topRadius + glm::vec3(0, height, 0), cell, color);
        }
    }
}

// Lays a grid of rings + 1 rows by sides + 1 columns from the top pole to the bottom: 4 rings and
// 6 sides make 35 vertices and 144 indices. Both counts are divisors and must be at least 1, and
// no radius may be zero.
void MeshBuilder::Lump(glm::vec3 centre, glm::vec3 radii, int rings, int sides, float roughness,
                       uint32_t seed, TrackTextures::Cell cell, engine::Color color) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sides; ++s) {
            const float azimuth = kTau * static_cast<float>(s) / static_cast<float>(sides);
            glm::vec3 d(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                        std::sin(polar) * std::cos(azimuth));
            // The seam column repeats the first so the noise closes up.
            const int column = s % sides;
            // At the poles all columns share one noise value, so their points meet instead of
            // splitting into spikes.
            const int row = r == 0 || r == rings ? 0 : column;
            // Maps a hash in 0..1 to a factor around 1: roughness 0.2 gives 0.8 to 1.2.
            const float bump = 1.0f + roughness * (2.0f * engine::Noise::Hash(row, r, seed) - 1.0f);
            const glm::vec3 p = centre + d * radii * bump;
            // Dividing by the radii gives the normal of the smooth ellipsoid; the bumps do not
            // affect the shading.
            Push(p, glm::normalize(d / radii),
                 {static_cast<float>(s) / static_cast<float>(sides),
                  1.0f - static_cast<float>(r) / static_cast<float>(rings)},
                 cell, color);
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            const uint32_t b = a + row;
            // b lies one row below a. In the first and last rows one of the two triangles has no
            // area, since its pole points coincide.
            indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// The other builder must not be this one, as its vertices are read while this array grows. Indices
// keep their order, so a mirroring transform would turn the faces inside out.
void MeshBuilder::Append(const MeshBuilder& other, const glm::mat4& transform, engine::Color tint) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; the transform must
    // be invertible.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices_) {
        // The atlas coordinates are copied directly, as Push would map them a second time.
        vertices_.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                             glm::normalize(turn * v.normal), v.uv, v.color * tint});
    }
    for (uint32_t i : other.indices_) {
        indices_.push_back(first + i);
    }
}

// Splits the vertices into parallel arrays in the same order, so one index picks all four
// attributes. The builder is left unchanged and can be extended or built again.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<engine::Color> colors;
    positions.reserve(vertices_.size());
    normals.reserve(vertices_.size());
    uvs.reserve(vertices_.size());
    colors.reserve(vertices_.size());
    for (const Vertex& v : vertices_) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        uvs.push_back(v.uv);
        colors.push_back(v.color);
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(indices_);
    return mesh;
}

}  // namespace app
