/*
 * Builds the offer as a small scene of its own: a root that outlives scene changes, an
 * orthographic camera and a button made of layered pictures and a label. The camera draws just
 * kLayer, so the helpers put each node on that layer. The component returned from Build gets the
 * camera, size and label it works with once those exist.
 */
#include "app/OfferButton.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/AdManager.h"
#include "services/ads/GlowAdColony.h"
#include "services/ads/ShineAdColony.h"

namespace app {
namespace {

constexpr glm::vec3 kOfferRootPosition{0.0f, -21000.0f, 0.0f};
constexpr glm::vec2 kOfferButtonSize{2.6f, 0.9f};

engine::GameObject* OfferNode(const char* name, engine::Transform* parent, glm::vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(OfferButton::kLayer);
    go->transform().SetLocalPosition(at);
    return go;
}

// Paints the canvas onto a quad. The transparent queue lets the soft glow and stripe blend with
// what lies behind them.
engine::MeshRenderer* OfferPicture(const char* name, engine::Transform* parent, glm::vec3 at,
                                   glm::vec2 size, const engine::Canvas& canvas) {
    auto material = std::make_shared<engine::Material>("Sprite", name);
    material->SetMainTexture(canvas.ToTexture(name));
    material->SetRenderQueue(engine::Material::kTransparentQueue);
    return OfferNode(name, parent, at)
        ->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
}

}  // namespace

ads::AdColonyInstantVideo* OfferButton::Build() {
    engine::GameObject* root = engine::GameObject::Create("AdOffer");
    root->SetLayer(kLayer);
    root->transform().SetPosition(kOfferRootPosition);
    engine::DontDestroyOnLoad(root);
    engine::GameObject* cameraObject =
        OfferNode("Camera", &root->transform(), {0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    // From z -10 the planes cover -9.9 to 10, which takes in the button's layers at 0 to 0.2.
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20.0f;
    camera->depth = 70.0f;
    // Clearing depth alone keeps the picture drawn by the cameras below.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->cullingMask = 1u << kLayer;

    // At 16:9 the view reaches x = 8.89. The face's left edge starts at 11.5 - 1.3 = 10.2, out of
    // view; moved by -4 it spans 6.2 to 8.8, just inside.
    engine::GameObject* button =
        OfferNode("InstantVideo", &root->transform(), {11.5f, -0.2f, 0.0f});
    engine::Transform* at = &button->transform();
    engine::Canvas glow(160, 64);
    glow.FillRect({80.0f, 32.0f}, {76.0f, 28.0f}, 26.0f, engine::Color(1.0f, 0.9f, 0.5f, 0.55f));
    // Depth orders the layers from back to front: glow 0.2, face 0.1, shine 0.05, label 0. At 1.15
    // times the size, the glow shows 0.195 past each end of the face.
    OfferPicture("Glow", at, {0.0f, 0.0f, 0.2f}, kOfferButtonSize * 1.15f, glow)
        ->gameObject()
        .AddComponent<ads::GlowAdColony>();
    engine::Canvas face(160, 56);
    face.FillRect({80.0f, 28.0f}, {78.0f, 26.0f}, 22.0f, engine::Color::Rgb(230, 120, 20));
    face.FillCircle({30.0f, 28.0f}, 14.0f, engine::Color::White());
    face.FillTriangle({25.0f, 20.0f}, {25.0f, 36.0f}, {38.0f, 28.0f},
                      engine::Color::Rgb(230, 120, 20));
    OfferPicture("Face", at, {0.0f, 0.0f, 0.1f}, kOfferButtonSize, face);
    // A slanted stripe the shine slides across the face.
    engine::Canvas stripe(128, 32);
    // Two triangles sharing the edge (52,0) to (84,32) form a band 16 wide that leans 16 over its
    // height.
    stripe.FillTriangle({52.0f, 0.0f}, {68.0f, 0.0f}, {84.0f, 32.0f},
                        engine::Color(1.0f, 1.0f, 1.0f, 0.45f));
    stripe.FillTriangle({52.0f, 0.0f}, {84.0f, 32.0f}, {68.0f, 32.0f},
                        engine::Color(1.0f, 1.0f, 1.0f, 0.45f));
    OfferPicture("Shine", at, {0.0f, 0.0f, 0.05f}, kOfferButtonSize, stripe)
        ->gameObject()
        .AddComponent<ads::ShineAdColony>();
    // The shift right clears the white disc, whose right edge is at 44 / 160 * 2.6 - 1.3 = -0.585.
    auto* label = OfferNode("Reward", at, {0.35f, 0.0f, 0.0f})->AddComponent<engine::TextMesh>();
    label->characterSize = 0.34f;
    label->anchor = engine::TextAnchor::MiddleCenter;
    label->alignment = engine::TextAlignment::Center;
    label->SetText("看视频 +" + std::to_string(ads::AdManager::kReward));

    auto* offer = button->AddComponent<ads::AdColonyInstantVideo>();
    // In at the right edge of a 16:9 screen, clear of the results' rows and buttons.
    offer->xMoveOffset = -4.0f;
    offer->camera = camera;
    // Half of the face's size, 1.3 by 0.45, without the glow's margin.
    offer->halfSize = kOfferButtonSize / 2.0f;
    offer->rewardText = label;
    return offer;
}

}  // namespace app
