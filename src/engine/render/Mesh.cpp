/*
 * Holds the vertex arrays and sub-mesh index lists of a model, and builds simple shapes and
 * combined meshes. Setters replace whole arrays and raise version_, by which a change can be
 * noticed; vertices go in before triangles, whose indices are checked against them. The shape
 * builders gather their data in a MeshData, which moves it into a new mesh at the end. Once the
 * arrays have been released, the id of a destroyed mesh is queued for TakeDestroyedReleasedIds to
 * hand over.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

// Atomic, so meshes created on different threads still get different ids. Counting starts at 1.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Collects the arrays of a builder.
struct MeshData {
    std::vector<glm::vec3> v;
    std::vector<glm::vec3> n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;

    // Grows the three arrays together so they stay parallel, and returns the new vertex's index
    // for use in idx.
    uint32_t Add(glm::vec3 p, glm::vec3 normal, glm::vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // A rectangle facing `normal` with half sizes along right = cross(normal, up) and up;
    // the corner order bottom-left, top-left, top-right, bottom-right is clockwise from the
    // front.
    void AddFace(glm::vec3 c, glm::vec3 normal, glm::vec3 up, float halfRight, float halfUp) {
        // With normal -Z and up +Y this gives +X, so the first corner is at minus X, minus Y. The
        // normal and up must be perpendicular unit vectors, or the half sizes come out wrong.
        const glm::vec3 right = glm::cross(normal, up);
        const uint32_t a = Add(c - right * halfRight - up * halfUp, normal, {0, 0});
        const uint32_t b = Add(c - right * halfRight + up * halfUp, normal, {0, 1});
        const uint32_t d = Add(c + right * halfRight + up * halfUp, normal, {1, 1});
        const uint32_t e = Add(c + right * halfRight - up * halfUp, normal, {1, 0});
        idx.insert(idx.end(), {a, b, d, a, d, e});
    }
    // Moves the arrays out, so a MeshData builds one mesh. Vertices come first because
    // SetTriangles validates against them.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(idx));
        return mesh;
    }
};

}  // namespace

// Starts with one empty sub-mesh, so SetTriangles for sub-mesh 0 works without SetSubMeshCount.
Mesh::Mesh(std::string name) : name_(std::move(name)), subMeshes_(1), id_(NextMeshId()) {}

Mesh::~Mesh() {
    // A mesh whose arrays were never released leaves no id behind.
    if (released_) {
        destroyedReleased_.push_back(id_);
    }
}

std::vector<uint64_t> Mesh::TakeDestroyedReleasedIds() {
    std::vector<uint64_t> ids;
    // The swap empties the shared list while handing it over, so each queued id is returned once.
    ids.swap(destroyedReleased_);
    return ids;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    // Kept apart from the array so that the count survives ReleaseArrays.
    vertexCount_ = vertices_.size();
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking drops the last index lists and growing adds empty ones; a count of 0 or less still
    // leaves one.
    subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        throw std::out_of_range("Mesh::SetTriangles: no sub-mesh " + std::to_string(subMesh));
    }
    if (indices.size() % 3 != 0) {
        throw std::out_of_range("Mesh::SetTriangles: index count is not a multiple of 3");
    }
    // All checks run before the assignment, so a throw leaves the old triangles and version in
    // place. With 4 vertices, index 3 passes and 4 throws.
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            throw std::out_of_range("Mesh::SetTriangles: index past the vertices");
        }
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++version_;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // A negative index turns into a huge size_t, so at() throws for it just as for one past the
    // end.
    return subMeshes_.at(static_cast<size_t>(subMesh));
}

// Sums the stored lists, so it reads 0 after ReleaseArrays, unlike the vertex count.
size_t Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes_) {
        n += s.size();
    }
    return n;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (const auto& s : subMeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec3 a = vertices_[s[i]];
            // Left unnormalised on purpose of weighting: its length is twice the triangle's area,
            // so larger faces pull a shared vertex's normal harder. Legs of 2 and 1 at a right
            // angle add a vector of length 2.
            const glm::vec3 face = glm::cross(vertices_[s[i + 1]] - a, vertices_[s[i + 2]] - a);
            for (int k = 0; k < 3; ++k) {
                sum[s[i + static_cast<size_t>(k)]] += face;
            }
        }
    }
    for (auto& n : sum) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose faces cancel out, point up rather than being
        // divided by a length near zero.
        n = len > math::kEpsilon ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(sum);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not the origin, so a mesh far from the origin does not get a box
    // stretching back to it.
    glm::vec3 lo = vertices_[0];
    glm::vec3 hi = vertices_[0];
    for (const auto& p : vertices_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::ReleaseArrays() {
    // A readable mesh keeps its arrays, so the call does nothing for it.
    if (readable_) {
        return;
    }
    released_ = true;
    // Swapping with an empty temporary frees the memory, which clear() would keep as capacity. The
    // vertex count, bounds, number of sub-meshes and version stay as they were.
    std::vector<glm::vec3>().swap(vertices_);
    std::vector<glm::vec3>().swap(normals_);
    std::vector<glm::vec2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    for (auto& triangles : subMeshes_) {
        std::vector<uint32_t>().swap(triangles);
    }
}

void Mesh::Clear() {
    vertexCount_ = 0;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Back to the single empty sub-mesh of a new mesh, whatever the count was before.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

// Each face has its own four corners, 24 vertices in all, because a shared corner could not carry
// three different normals.
std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData d;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    d.AddFace(z * h.z, z, y, h.x, h.y);
    d.AddFace(-z * h.z, -z, y, h.x, h.y);
    // The right axis here is cross(x, y) = z, so the face's half width is h.z, not h.x.
    d.AddFace(x * h.x, x, y, h.z, h.y);
    d.AddFace(-x * h.x, -x, y, h.z, h.y);
    // The top and bottom cannot use y as up, being perpendicular to it, so they take z and -z;
    // both give +X as right.
    d.AddFace(y * h.y, y, z, h.x, h.z);
    d.AddFace(-y * h.y, -y, -z, h.x, h.z);
    return d.Build("Box");
}

// A grid centred on the origin in the XZ plane, facing up. Segment counts below 1 become 1, and n
// segments need n + 1 vertices along a side.
std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int segmentsX, int segmentsZ) {
    segmentsX = segmentsX < 1 ? 1 : segmentsX;
    segmentsZ = segmentsZ < 1 ? 1 : segmentsZ;
    MeshData d;
    for (int j = 0; j <= segmentsZ; ++j) {
        for (int i = 0; i <= segmentsX; ++i) {
            const float u = static_cast<float>(i) / segmentsX;
            const float v = static_cast<float>(j) / segmentsZ;
            d.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    // Vertices were added row by row along X. With 2 by 1 segments a row holds 3, so at(1, 1) is 4
    // and the first cell is 0, 3, 4 and 0, 4, 1.
    const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (segmentsX + 1) + i); };
    for (int j = 0; j < segmentsZ; ++j) {
        for (int i = 0; i < segmentsX; ++i) {
            // Seen from above with +Z up the page: bottom-left, top-left, top-right, bottom-right.
            d.idx.insert(d.idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                       at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return d.Build("Plane");
}

// Faces -Z, so its front is seen by a viewer looking along +Z.
std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    MeshData d;
    d.AddFace(glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, width * 0.5f, height * 0.5f);
    return d.Build("Quad");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = segments < 3 ? 3 : segments;
    MeshData d;
    const float h = height * 0.5f;
    // Unit direction at step i, starting at +Z and turning towards +X; it serves as both the side
    // normal and, times the radius, the position.
    const auto ring = [&](int i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / segments;
        return glm::vec3(std::sin(t), 0.0f, std::cos(t));
    };
    // Each side panel adds its own four vertices. Neighbours repeat the position and normal of
    // their common edge, so shading stays smooth, and the last panel can end at u = 1 where the
    // first begins at 0.
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 n0 = ring(i);
        const glm::vec3 n1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / segments;
        const float u1 = static_cast<float>(i + 1) / segments;
        // Increasing angle runs to the viewer's left on the outside, so i + 1 is the left edge.
        const uint32_t a = d.Add(n1 * radius + glm::vec3(0, -h, 0), n1, {u1, 0});
        const uint32_t b = d.Add(n1 * radius + glm::vec3(0, h, 0), n1, {u1, 1});
        const uint32_t c = d.Add(n0 * radius + glm::vec3(0, h, 0), n0, {u0, 1});
        const uint32_t e = d.Add(n0 * radius + glm::vec3(0, -h, 0), n0, {u0, 0});
        d.idx.insert(d.idx.end(), {a, b, c, a, c, e});
    }
    // The caps need their own rim vertices, since their normals point along Y rather than outward.
    // With 8 segments the sides have 32 vertices and each cap 17, 66 in all.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const glm::vec3 n{0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f};
        const uint32_t centre = d.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 p0 = ring(i);
            const glm::vec3 p1 = ring(i + 1);
            const uint32_t a = d.Add(p0 * radius + glm::vec3(0, y, 0), n,
                                     {0.5f + p0.x * 0.5f, 0.5f + p0.z * 0.5f});
            const uint32_t b = d.Add(p1 * radius + glm::vec3(0, y, 0), n,
                                     {0.5f + p1.x * 0.5f, 0.5f + p1.z * 0.5f});
            // Seen from above increasing angle turns clockwise; from below it is reversed.
            if (cap == 0) {
                d.idx.insert(d.idx.end(), {centre, a, b});
            } else {
                d.idx.insert(d.idx.end(), {centre, b, a});
            }
        }
    }
    return d.Build("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts,
                                    bool mergeSubMeshes) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec3> n;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> subMeshes;
    bool anyColors = false;
    // Decided before any copying, because once one part has colours every copied vertex needs one
    // to keep the arrays parallel; vertices without a colour get white.
    for (const CombineInstance& part : parts) {
        anyColors = anyColors || (part.mesh != nullptr && !part.mesh->colors().empty());
    }
    for (const CombineInstance& part : parts) {
        // A skipped part gets no sub-mesh, so later ones move up: without merging, if the second
        // of three is null, the third becomes sub-mesh 1.
        if (part.mesh == nullptr || part.subMesh < 0 || part.subMesh >= part.mesh->subMeshCount()) {
            continue;
        }
        const Mesh& m = *part.mesh;
        // The inverse transpose keeps normals perpendicular under uneven scaling. A scale of 2
        // along X turns the direction (1, 1, 0) into (0.5, 1, 0), which is normalised afterwards.
        // The transform must be invertible for this.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        // Only the vertices this sub-mesh uses, each copied once.
        std::unordered_map<uint32_t, uint32_t> remap;
        const auto take = [&](uint32_t i) {
            // v.size() is the index the vertex will get if it is new; for one already taken,
            // emplace changes nothing and yields the earlier index. The map is made anew per part,
            // so parts never share vertices.
            auto [it, added] = remap.emplace(i, static_cast<uint32_t>(v.size()));
            if (added) {
                v.push_back(glm::vec3(part.transform * glm::vec4(m.vertices()[i], 1.0f)));
                const glm::vec3 normal =
                    i < m.normals().size() ? normalMatrix * m.normals()[i] : glm::vec3(0.0f);
                const float len = glm::length(normal);
                n.push_back(len > math::kEpsilon ? normal / len : normal);
                uv.push_back(i < m.uv().size() ? m.uv()[i] : glm::vec2(0.0f));
                if (anyColors) {
                    colors.push_back(i < m.colors().size() ? m.colors()[i] : Color::White());
                }
            }
            return it->second;
        };
        // When merging, only the first accepted part opens a list and the others append to it.
        if (subMeshes.empty() || !mergeSubMeshes) {
            subMeshes.emplace_back();
        }
        std::vector<uint32_t>& out = subMeshes.back();
        const std::vector<uint32_t>& tri = m.GetTriangles(part.subMesh);
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            const uint32_t a = take(tri[t]);
            const uint32_t b = take(tri[t + 1]);
            const uint32_t c = take(tri[t + 2]);
            // Mirroring reverses the winding, so swapping two corners keeps the front faces
            // outward: 0, 1, 2 is written as 0, 2, 1.
            if (mirrored) {
                out.insert(out.end(), {a, c, b});
            } else {
                out.insert(out.end(), {a, b, c});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>("Combined");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    // The lists must exist before SetTriangles fills them. With no accepted parts the count of 0
    // becomes 1, giving an empty mesh with one sub-mesh.
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i) {
        mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    }
    return mesh;
}

}  // namespace engine
