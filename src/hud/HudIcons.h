#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace hud {

// The flat pictures of the results screen and the career screens, made from triangles (no
// image files): a cup (filled gold, or the empty outline of a cup not yet won), a coin, and
// plain or framed panels. Meshes lie on the XY plane centred on the origin, drawn by an
// unlit, blended, two-sided material whose colour multiplies the vertex colours, so fades
// act on them. A picture of height h spans about h wide as well.
class HudIcons {
public:
    enum class CupLook {
        Filled,   // gold, with a highlight
        Outline,  // the empty place of a cup: a dim silhouette with a light rim
    };

    // Unit-height meshes.
    static std::shared_ptr<engine::Mesh> CupMesh(CupLook look);
    static std::shared_ptr<engine::Mesh> CoinMesh();
    // A white disc of that radius round the origin, from `steps` triangles.
    static std::shared_ptr<engine::Mesh> DiscMesh(float radius, int steps);
    // A rectangle's rim of that thickness, inside width x height.
    static std::shared_ptr<engine::Mesh> FrameMesh(float width, float height, float thickness);

    // Objects on `layer` under parent at local `at` (z included).
    static engine::GameObject* Cup(engine::Transform* parent, CupLook look, float height,
                                   glm::vec3 at, int layer);
    static engine::GameObject* Coin(engine::Transform* parent, float height, glm::vec3 at,
                                    int layer);
    static engine::GameObject* Panel(engine::Transform* parent, glm::vec2 size, engine::Color color,
                                     glm::vec3 at, int layer);
    static engine::GameObject* Frame(engine::Transform* parent, glm::vec2 size, float thickness,
                                     engine::Color color, glm::vec3 at, int layer);
};

}  // namespace hud
