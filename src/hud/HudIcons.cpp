/*
 * Builds flat pictures as meshes with a colour in every vertex and hangs them on new objects. A
 * ShapeBuilder gathers the layers of one picture, each nearer layer at a smaller z, and Build
 * turns them into a single mesh. The placing functions pass such a mesh, or a plain quad, to
 * PlaceIcon, which makes the object, its material and its renderer.
 */
#include "hud/HudIcons.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace hud {
namespace {

using engine::Color;

// Triangles with a colour per vertex, shaded by height between two colours.
class ShapeBuilder {
public:
    ShapeBuilder(Color top, Color bottom) : top_(top), bottom_(bottom) {}

    // A convex polygon as a fan around its first point.
    void Fan(const std::vector<glm::vec2>& points, float z = 0.0f) {
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (const glm::vec2 p : points) {
            Add(p, z);
        }
        // Indices count from this fan's first vertex, so shapes can share one list. Four points
        // give the triangles 0 1 2 and 0 2 3; fewer than three points give none.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            triangles_.insert(triangles_.end(), {first, first + i, first + i + 1});
        }
    }
    // The corners run clockwise while Arc and Disc run counter-clockwise, so a mesh that mixes
    // them needs a material that draws both sides.
    void Rect(glm::vec2 min, glm::vec2 max, float z = 0.0f) {
        Fan({min, {min.x, max.y}, max, {max.x, min.y}}, z);
    }
    // A ring's part between two radii, from angle a0 to a1 (radians).
    void Arc(glm::vec2 centre, float inner, float outer, float a0, float a1, int steps,
             float z = 0.0f) {
        for (int i = 0; i < steps; ++i) {
            // A piece's end angle uses the same formula as the next piece's start, so neighbours
            // meet without a gap although they share no vertices.
            const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
            const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
            const glm::vec2 d0(std::cos(t0), std::sin(t0));
            const glm::vec2 d1(std::cos(t1), std::sin(t1));
            Fan({centre + inner * d0, centre + outer * d0, centre + outer * d1,
                 centre + inner * d1},
                z);
        }
    }
    void Disc(glm::vec2 centre, float radius, int steps, float z = 0.0f) {
        std::vector<glm::vec2> points;
        for (int i = 0; i < steps; ++i) {
            // The points stop one step short of the full turn, and the fan starts on the rim, not
            // the centre: 32 steps give 32 vertices and 30 triangles.
            const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(steps);
            points.push_back(centre + radius * glm::vec2(std::cos(t), std::sin(t)));
        }
        Fan(points, z);
    }
    // Colours are fixed as vertices are added, so this changes only the shapes that follow.
    void SetColors(Color top, Color bottom) {
        top_ = top;
        bottom_ = bottom;
    }

    std::shared_ptr<engine::Mesh> Build(const std::string& name) const {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(vertices_);
        mesh->SetColors(colors_);
        mesh->SetTriangles(triangles_);
        return mesh;
    }

private:
    void Add(glm::vec2 p, float z) {
        vertices_.emplace_back(p, z);
        // Height -0.5 takes the bottom colour and 0.5 the top one, so y = 0.25 lies three quarters
        // of the way up; heights beyond that are clamped.
        colors_.push_back(Color::Lerp(bottom_, top_, std::clamp(p.y + 0.5f, 0.0f, 1.0f)));
    }

    Color top_;
    Color bottom_;
    std::vector<glm::vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
};

constexpr float kPi = std::numbers::pi_v<float>;

// The cup's silhouette, every part pushed out by `grow`, drawn at depth z.
void CupSilhouette(ShapeBuilder& shape, float grow, float z) {
    // The bowl: a half ellipse under its rim.
    std::vector<glm::vec2> bowl{{0.0f, 0.22f}};
    constexpr int kSteps = 16;
    // The curve runs from the right end of the rim down and up to the left end. Its lowest point
    // is y = -0.04 for any grow, inside the stem, which reaches up to 0 and so joins the bowl.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = kPi * static_cast<float>(i) / static_cast<float>(kSteps);
        bowl.emplace_back((0.35f + grow) * std::cos(t), 0.46f + grow - (0.5f + grow) * std::sin(t));
    }
    // Round the fan back to the rim's first point.
    bowl.emplace_back(0.35f + grow, 0.46f + grow);
    shape.Fan(bowl, z);
    // The handles either side.
    shape.Arc({0.33f, 0.25f}, 0.09f - grow, 0.16f + grow, -0.45f * kPi, 0.55f * kPi, 10, z);
    // The right handle mirrored: each angle t becomes pi - t, so -0.45 pi and 0.55 pi turn into
    // 1.45 pi and 0.45 pi.
    shape.Arc({-0.33f, 0.25f}, 0.09f - grow, 0.16f + grow, 0.45f * kPi, 1.45f * kPi, 10, z);
    // Stem, knob, foot and plate.
    shape.Rect({-0.05f - grow, -0.24f}, {0.05f + grow, 0.0f}, z);
    shape.Rect({-0.12f - grow, -0.3f - grow}, {0.12f + grow, -0.22f + grow}, z);
    shape.Fan({{-0.27f - grow, -0.45f},
               {-0.2f - grow, -0.33f + grow},
               {0.2f + grow, -0.33f + grow},
               {0.27f + grow, -0.45f}},
              z);
    shape.Rect({-0.3f - grow, -0.5f - grow}, {0.3f + grow, -0.44f}, z);
}

// Each icon gets a material of its own, so tinting one leaves the others as they are.
std::shared_ptr<engine::Material> IconMaterial(const std::string& name, Color color) {
    auto material = std::make_shared<engine::Material>("Sprite", name);
    material->SetColor(color);
    return material;
}

engine::GameObject* PlaceIcon(engine::Transform* parent, const std::string& name,
                              std::shared_ptr<engine::Mesh> mesh, Color color, glm::vec3 at,
                              glm::vec3 scale, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), IconMaterial(name, color));
    return go;
}

}  // namespace

std::shared_ptr<engine::Mesh> HudIcons::CupMesh(CupLook look) {
    if (look == CupLook::Filled) {
        // A darker rim behind the gold, a highlight down the bowl in front.
        ShapeBuilder shape(Color(0.62f, 0.36f, 0.02f), Color(0.45f, 0.25f, 0.0f));
        CupSilhouette(shape, 0.025f, 0.0f);
        shape.SetColors(Color(1.0f, 0.9f, 0.35f), Color(0.86f, 0.55f, 0.05f));
        // The ungrown cup covers the middle of the larger one behind it, which leaves only a thin
        // border of the first colours in sight.
        CupSilhouette(shape, 0.0f, -0.01f);
        shape.SetColors(Color(1.0f, 0.98f, 0.8f), Color(1.0f, 0.93f, 0.6f));
        shape.Fan({{-0.24f, 0.4f}, {-0.16f, 0.4f}, {-0.08f, 0.08f}, {-0.12f, 0.06f}}, -0.02f);
        return shape.Build("CupFilled");
    }
    ShapeBuilder shape(Color(0.78f, 0.8f, 0.86f), Color(0.62f, 0.64f, 0.7f));
    CupSilhouette(shape, 0.03f, 0.0f);
    shape.SetColors(Color(0.2f, 0.22f, 0.28f), Color(0.16f, 0.17f, 0.22f));
    CupSilhouette(shape, 0.0f, -0.01f);
    return shape.Build("CupOutline");
}

std::shared_ptr<engine::Mesh> HudIcons::CoinMesh() {
    ShapeBuilder shape(Color(0.72f, 0.44f, 0.02f), Color(0.58f, 0.34f, 0.0f));
    shape.Disc({0.0f, 0.0f}, 0.5f, 32, 0.0f);
    shape.SetColors(Color(1.0f, 0.88f, 0.3f), Color(0.9f, 0.62f, 0.08f));
    shape.Disc({0.0f, 0.0f}, 0.42f, 32, -0.01f);
    // An embossed ring and a highlight.
    shape.SetColors(Color(0.86f, 0.58f, 0.06f), Color(0.8f, 0.5f, 0.04f));
    shape.Arc({0.0f, 0.0f}, 0.28f, 0.33f, 0.0f, 2.0f * kPi, 32, -0.02f);
    shape.SetColors(Color(1.0f, 0.97f, 0.75f), Color(1.0f, 0.95f, 0.7f));
    // It shares its depth with the ring but does not overlap it: the ring ends at radius 0.33 and
    // this starts at 0.34.
    shape.Arc({0.0f, 0.0f}, 0.34f, 0.39f, 0.55f * kPi, 0.85f * kPi, 6, -0.02f);
    return shape.Build("Coin");
}

std::shared_ptr<engine::Mesh> HudIcons::DiscMesh(float radius, int steps) {
    // White vertices leave the choice of colour to the material.
    ShapeBuilder shape(Color::White(), Color::White());
    shape.Disc({0.0f, 0.0f}, radius, steps);
    return shape.Build("Disc");
}

std::shared_ptr<engine::Mesh> HudIcons::FrameMesh(float width, float height, float thickness) {
    ShapeBuilder shape(Color::White(), Color::White());
    const glm::vec2 half(width / 2.0f, height / 2.0f);
    // Held to half the shorter side so that opposite strips cannot cross: a 4 x 1 frame asked for
    // 0.8 gets 0.5 and is simply filled.
    const float t = std::min({thickness, half.x, half.y});
    shape.Rect({-half.x, half.y - t}, {half.x, half.y});
    shape.Rect({-half.x, -half.y}, {half.x, -half.y + t});
    // The side strips fit between the top and bottom ones. Overlapping corners would be blended
    // twice and stand out in a see-through colour.
    shape.Rect({-half.x, -half.y + t}, {-half.x + t, half.y - t});
    shape.Rect({half.x - t, -half.y + t}, {half.x, half.y - t});
    return shape.Build("Frame");
}

engine::GameObject* HudIcons::Cup(engine::Transform* parent, CupLook look, float height,
                                  glm::vec3 at, int layer) {
    // The mesh has unit height, so the height serves as the scale. The z scale stays 1 to keep the
    // depth steps between the layers as built.
    return PlaceIcon(parent, look == CupLook::Filled ? "CupFilled" : "CupOutline", CupMesh(look),
                     Color::White(), at, glm::vec3(height, height, 1.0f), layer);
}

engine::GameObject* HudIcons::Coin(engine::Transform* parent, float height, glm::vec3 at,
                                   int layer) {
    return PlaceIcon(parent, "Coin", CoinMesh(), Color::White(), at,
                     glm::vec3(height, height, 1.0f), layer);
}

engine::GameObject* HudIcons::Panel(engine::Transform* parent, glm::vec2 size, Color color,
                                    glm::vec3 at, int layer) {
    return PlaceIcon(parent, "Panel", engine::Mesh::Quad(size.x, size.y), color, at,
                     glm::vec3(1.0f), layer);
}

engine::GameObject* HudIcons::Frame(engine::Transform* parent, glm::vec2 size, float thickness,
                                    Color color, glm::vec3 at, int layer) {
    // Built at its real size and not scaled, since stretching a unit frame to an oblong would make
    // its sides unequally thick.
    return PlaceIcon(parent, "Frame", FrameMesh(size.x, size.y, thickness), color, at,
                     glm::vec3(1.0f), layer);
}

}  // namespace hud
