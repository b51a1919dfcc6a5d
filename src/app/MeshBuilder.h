#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/TrackTextures.h"
#include "engine/render/Color.h"

namespace engine {
class Mesh;
}

namespace app {

// Collects flat-shaded pieces (boxes, prisms, cones, lumps) with atlas texture coordinates
// and vertex colours into one triangle list, then into an engine mesh. Faces wind clockwise
// seen from outside, as the engine's meshes do.
class MeshBuilder {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        engine::Color color;
    };

    // One flat quad a-b-c-d (clockwise seen from its front), uv corners (0,0) (0,1) (1,1)
    // (1,0) of the atlas cell.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, TrackTextures::Cell cell,
              engine::Color color);
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, TrackTextures::Cell cell,
                  engine::Color color, glm::vec2 ua = {0, 0}, glm::vec2 ub = {0.5f, 1},
                  glm::vec2 uc = {1, 0});
    // An axis-aligned box from its centre and size.
    void Box(glm::vec3 centre, glm::vec3 size, TrackTextures::Cell cell, engine::Color color,
             bool bottom = false);
    // An upright frustum of `sides` sides (a cone when topRadius is 0), smooth-shaded round.
    void Frustum(glm::vec3 base, float baseRadius, float topRadius, float height, int sides,
                 TrackTextures::Cell cell, engine::Color color, bool cap = true);
    // A round lump: a sphere of `rings` x `sides` squashed to `radii`, each point pushed out
    // or in by up to `roughness` of its radius (seeded noise), smooth-shaded.
    void Lump(glm::vec3 centre, glm::vec3 radii, int rings, int sides, float roughness,
              uint32_t seed, TrackTextures::Cell cell, engine::Color color);

    // Appends another builder's triangles moved by a transform (normals turned with it) and
    // tinted.
    void Append(const MeshBuilder& other, const glm::mat4& transform, engine::Color tint);

    bool empty() const { return vertices_.empty(); }
    size_t vertexCount() const { return vertices_.size(); }
    std::shared_ptr<engine::Mesh> Build(const char* name) const;

private:
    void Push(glm::vec3 p, glm::vec3 n, glm::vec2 uv, TrackTextures::Cell cell,
              engine::Color color);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace app
