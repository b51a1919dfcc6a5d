/*
 * Provides the building blocks the menu screens are put together from: nodes, quads, labels, touch
 * areas, panels and buttons. Node is the base of them all, as it sets parent, layer and position;
 * Quad adds a mesh with its own material, Panel feeds Quad a drawn texture, and the two button
 * makers stack a panel, a label or icon, a touch area and a ButtonWithSound. The class keeps no
 * state of its own here, and the returned pointers are for further wiring by the caller.
 */
#include "app/MenuKit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/ButtonWithSound.h"
#include "menus/MenuArt.h"
#include "menus/ScaleToRatio.h"

namespace app {

// The loop runs over the whole range of 32 layers, the two layers themselves included, so menu and
// loader colliders collide neither with the game world nor with each other. The studio layer is
// only named and keeps its collisions.
void MenuKit::SetUpLayers() {
    engine::LayerMask::SetLayerName(kMenuLayer, "UI");
    engine::LayerMask::SetLayerName(kLoaderLayer, "Loader");
    engine::LayerMask::SetLayerName(kStudioLayer, "Studio");
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::IgnoreLayerCollision(kMenuLayer, layer);
        engine::Physics::IgnoreLayerCollision(kLoaderLayer, layer);
    }
}

engine::GameObject* MenuKit::Node(const std::string& name, engine::GameObject* parent, glm::vec3 at,
                                  int layer) {
    // A parent's layer wins over the layer argument, which counts only for a root node. It is
    // copied once, so changing the parent's layer later does not carry over to children already
    // made.
    engine::GameObject* go =
        engine::GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
    go->SetLayer(parent != nullptr ? parent->layer() : layer);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::GameObject* MenuKit::FitNode(const std::string& name, engine::GameObject* parent) {
    // The scale is taken as the build ends, with the setting below in place.
    engine::BuildScope scope;
    engine::GameObject* go = Node(name, parent);
    // The scope ends only when the function returns, so narrowerOnly is set by the time the
    // component first acts on it.
    go->AddComponent<menus::ScaleToRatio>()->narrowerOnly = true;
    return go;
}

engine::MeshRenderer* MenuKit::Quad(const std::string& name, engine::GameObject* parent,
                                    glm::vec2 size, glm::vec3 at, engine::Color color,
                                    std::shared_ptr<engine::Texture> texture, const char* shader) {
    engine::GameObject* go = Node(name, parent, at);
    // A new material for each quad lets callers change a colour or shader value on one without
    // touching others. With a null texture, the material keeps what the shader gives it.
    auto material = std::make_shared<engine::Material>(shader, name);
    material->SetColor(color);
    if (texture) {
        material->SetMainTexture(std::move(texture));
    }
    return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
}

engine::MeshRenderer* MenuKit::LeftAnchoredQuad(const std::string& name, engine::GameObject* parent,
                                                glm::vec2 size, glm::vec3 at, engine::Color color,
                                                std::shared_ptr<engine::Texture> texture,
                                                const char* shader) {
    engine::MeshRenderer* quad = Quad(name, parent, size, at, color, std::move(texture), shader);
    // Quad centres its mesh on the node, so a second mesh is made with its vertices moved half a
    // width to the right. For a width of 260, x runs from 0 to 260 instead of -130 to 130, which
    // makes the node's position the bar's left end.
    auto mesh = engine::Mesh::Quad(size.x, size.y);
    std::vector<glm::vec3> vertices = mesh->vertices();
    for (glm::vec3& v : vertices) {
        v.x += size.x * 0.5f;
    }
    mesh->SetVertices(std::move(vertices));
    quad->SetMesh(mesh);
    return quad;
}

engine::TextMesh* MenuKit::Label(const std::string& name, engine::GameObject* parent,
                                 std::string text, float size, glm::vec3 at,
                                 engine::TextAnchor anchor, engine::Color color) {
    engine::GameObject* go = Node(name, parent, at);
    auto* label = go->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    // Only fontSize is cut to a whole number and held between 12 and 96; characterSize keeps the
    // full value. A size of 28.8 gives a fontSize of 28.
    label->fontSize = std::clamp(static_cast<int>(size), 12, 96);
    label->anchor = anchor;
    label->alignment = engine::TextAlignment::Center;
    // Lines of text follow the anchor only on the left; right anchors keep centred lines.
    if (anchor == engine::TextAnchor::MiddleLeft || anchor == engine::TextAnchor::UpperLeft ||
        anchor == engine::TextAnchor::LowerLeft) {
        label->alignment = engine::TextAlignment::Left;
    }
    label->color = color;
    label->SetText(std::move(text));
    return label;
}

engine::BoxCollider* MenuKit::TouchArea(engine::GameObject* object, glm::vec2 size) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The depth of 2 puts the front face 1 nearer than the object. Where areas overlap, that face
    // decides which is pressed first, so their z values must differ.
    box->SetSize({size.x, size.y, 2.0f});
    box->SetTrigger(true);
    return box;
}

void MenuKit::ShadeAndBlock(engine::GameObject* parent, float z, engine::Color shade) {
    Quad("Shade", parent, {4000.0f, 2000.0f}, {0.0f, 0.0f, z}, shade);
    // The blocker's front face is at z - 1.1. A button above it has to sit nearer than z - 0.1:
    // the popups use z = 1 with the button at -0.5, so its face at -1.5 comes before the blocker's
    // at -0.1.
    TouchArea(Node("Block", parent, {0.0f, 0.0f, z - 0.1f}), {4000.0f, 2000.0f});
}

engine::MeshRenderer* MenuKit::Panel(const std::string& name, engine::GameObject* parent,
                                     glm::vec2 size, glm::vec3 at, engine::Color bottom,
                                     engine::Color top, const char* shader) {
    // The texture gets half the panel's size in pixels, within 8 to 512, and the radius is at most
    // 12 pixels or 0.3 of the shorter side. A 560 by 70 panel gives 280 by 35 pixels and a radius
    // of 10.5. The gradient is in the texture, so the quad stays white to avoid tinting it.
    const glm::ivec2 pixels(std::clamp(static_cast<int>(size.x * 0.5f), 8, 512),
                            std::clamp(static_cast<int>(size.y * 0.5f), 8, 512));
    const float radius = std::min(12.0f, static_cast<float>(std::min(pixels.x, pixels.y)) * 0.3f);
    return Quad(name, parent, size, at, engine::Color::White(),
                menus::MenuArt::Panel(pixels, radius, bottom, top), shader);
}

ButtonWithSound* MenuKit::MakeButton(const std::string& name, engine::GameObject* parent,
                                     std::string text, glm::vec2 size, glm::vec3 at,
                                     engine::Component* control, std::string method, bool accent,
                                     SoundType sound) {
    engine::MeshRenderer* face =
        accent ? Panel(name, parent, size, at, kAccent, kAccentTop) : Panel(name, parent, size, at);
    engine::GameObject* go = &face->gameObject();
    // Text takes 0.45 of the button's height up to 34, so a height of 64 gives 28.8. It hangs on
    // the face, 0.5 nearer, and moves along with it.
    Label(name + "Label", go, std::move(text), std::min(size.y * 0.45f, 34.0f), {0.0f, 0.0f, -0.5f},
          engine::TextAnchor::MiddleCenter, accent ? kInk : kText);
    TouchArea(go, size);
    auto* button = go->AddComponent<ButtonWithSound>();
    // The button keeps a plain pointer and a method name, so control has to stay alive as long as
    // the button can be pressed.
    button->control = control;
    button->methodToCall = std::move(method);
    button->type = sound;
    return button;
}

ButtonWithSound* MenuKit::IconButton(const std::string& name, engine::GameObject* parent,
                                     std::shared_ptr<engine::Texture> icon, glm::vec3 at,
                                     engine::Component* control, std::string method, float size) {
    engine::MeshRenderer* face = Panel(name, parent, {size, size}, at);
    engine::GameObject* go = &face->gameObject();
    // The icon fills 0.62 of the square face, while the touch area below covers the whole face.
    // The sound type is not set here and stays at the component's default.
    Quad(name + "Icon", go, {size * 0.62f, size * 0.62f}, {0.0f, 0.0f, -0.5f}, kText,
         std::move(icon));
    TouchArea(go, {size, size});
    auto* button = go->AddComponent<ButtonWithSound>();
    button->control = control;
    button->methodToCall = std::move(method);
    return button;
}

}  // namespace app
