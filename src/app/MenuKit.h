#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/TextMesh.h"
#include "foundation/SoundType.h"

class ButtonWithSound;

namespace engine {
class BoxCollider;
class Component;
class GameObject;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace app {

// Layers and the building blocks of the menu and loader scenes: every screen is laid out in a
// 1280 x 720 design seen by an orthographic camera (half height 360 units, one unit a pixel at
// 720 lines), x to the right, y up, nearer to the camera at smaller z.
class MenuKit {
public:
    // The menus, seen by the menu camera and hit by its touches.
    static constexpr int kMenuLayer = 5;
    // The loader and its overlay, seen by their own cameras in every scene.
    static constexpr int kLoaderLayer = 12;
    // The car pictures' studio, seen only by the studio's camera.
    static constexpr int kStudioLayer = 13;
    static constexpr float kHalfHeight = 360.0f;
    static constexpr float kHalfWidth = 640.0f;

    // The colours of the menus.
    static constexpr engine::Color kInk{0.07f, 0.09f, 0.14f, 1.0f};
    static constexpr engine::Color kPanel{0.13f, 0.17f, 0.26f, 0.96f};
    static constexpr engine::Color kPanelTop{0.2f, 0.26f, 0.38f, 0.96f};
    static constexpr engine::Color kAccent{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr engine::Color kAccentTop{1.0f, 0.72f, 0.25f, 1.0f};
    static constexpr engine::Color kText{0.95f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Color kDim{0.62f, 0.68f, 0.78f, 1.0f};

    // Names the layers and keeps the menus' touch boxes out of every collision.
    static void SetUpLayers();

    // An empty object on the layer of its parent (or `layer` at the root).
    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                    glm::vec3 at = glm::vec3(0.0f), int layer = kMenuLayer);
    // A node whose content shrinks to fit a screen narrower than 16:9 (16:10, 4:3); on a wider
    // one it keeps its size.
    static engine::GameObject* FitNode(const std::string& name, engine::GameObject* parent);
    // A flat picture or plain colour facing the camera; see-through where the picture is.
    static engine::MeshRenderer* Quad(const std::string& name, engine::GameObject* parent,
                                      glm::vec2 size, glm::vec3 at, engine::Color color,
                                      std::shared_ptr<engine::Texture> texture = nullptr,
                                      const char* shader = "Unlit/Transparent");
    // A quad whose left edge is at its object's origin (bars that grow to the right).
    static engine::MeshRenderer* LeftAnchoredQuad(const std::string& name,
                                                  engine::GameObject* parent, glm::vec2 size,
                                                  glm::vec3 at, engine::Color color,
                                                  std::shared_ptr<engine::Texture> texture,
                                                  const char* shader);
    static engine::TextMesh* Label(const std::string& name, engine::GameObject* parent,
                                   std::string text, float size, glm::vec3 at,
                                   engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                                   engine::Color color = kText);
    // The touch box of an object (a trigger on its layer).
    static engine::BoxCollider* TouchArea(engine::GameObject* object, glm::vec2 size);
    // A shade over the whole screen at depth z and, just in front of it, a touch area that keeps
    // taps from the screens behind.
    static void ShadeAndBlock(engine::GameObject* parent, float z, engine::Color shade);
    // A rounded button with a label that calls `method` of `control` when pressed.
    static ButtonWithSound* MakeButton(const std::string& name, engine::GameObject* parent,
                                       std::string text, glm::vec2 size, glm::vec3 at,
                                       engine::Component* control, std::string method,
                                       bool accent = false, SoundType sound = SoundType::Button);
    // A round icon button (the top bar's garage, options, back).
    static ButtonWithSound* IconButton(const std::string& name, engine::GameObject* parent,
                                       std::shared_ptr<engine::Texture> icon, glm::vec3 at,
                                       engine::Component* control, std::string method,
                                       float size = 64.0f);
    // A rounded panel of the menus' colours.
    static engine::MeshRenderer* Panel(const std::string& name, engine::GameObject* parent,
                                       glm::vec2 size, glm::vec3 at, engine::Color bottom = kPanel,
                                       engine::Color top = kPanelTop,
                                       const char* shader = "Unlit/Transparent");
};

}  // namespace app
