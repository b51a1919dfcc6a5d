#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh;

// One sub-mesh placed by a transform, for Mesh::Combine.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    glm::mat4 transform{1.0f};
};

// Triangle geometry in local space with optional normals, texture coordinates and vertex
// colours, split into sub-meshes (one per material slot). Front faces wind clockwise as
// seen from the side they face. Every change bumps the version so backends re-upload.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Also recalculates the bounds.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices into the vertices, three per triangle. Throws std::out_of_range for a bad
    // sub-mesh or an index past the vertices (set the vertices first).
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    size_t indexCount() const;

    // Face normals averaged per vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void Clear();

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // Still scenery: once a backend holds its copy, the mesh's own arrays are let go (its
    // bounds and vertex count stay) and the backend keeps its copy for good. Headless runs,
    // which upload nothing, keep the arrays.
    void MarkNoLongerReadable() { readable_ = false; }
    bool readable() const { return readable_; }
    // Vertices set, also after a backend let the arrays go.
    size_t vertexCount() const { return vertexCount_; }
    // For backends: frees the arrays of a mesh marked no longer readable, once uploaded.
    void ReleaseArrays();
    // For backends: ids of meshes that had let their arrays go and have since been
    // destroyed, so their kept copies can go too; taking them empties the list.
    static std::vector<uint64_t> TakeDestroyedReleasedIds();

    // Builders, centred on the origin.
    // A box of the given size.
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // A flat grid on XZ facing +Y, width along X and depth along Z.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segmentsX = 1,
                                       int segmentsZ = 1);
    // A rectangle on XY facing -Z (towards a camera looking along +Z), UVs 0..1.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // An upright cylinder with caps, axis along Y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 24);
    // One mesh from the parts, each moved by its transform (normals turned with it, winding
    // kept for mirroring transforms). With mergeSubMeshes everything lands in sub-mesh 0,
    // else part i becomes sub-mesh i. Parts without a mesh or with a bad sub-mesh are skipped.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts,
                                         bool mergeSubMeshes = true);

private:
    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
    size_t vertexCount_ = 0;
    bool readable_ = true;
    bool released_ = false;
    static inline std::vector<uint64_t> destroyedReleased_;
};

}  // namespace engine
