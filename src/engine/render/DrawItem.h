#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RendererComponent;
class TextMesh;
class Texture;

enum class DrawKind { Mesh, Text };

// One thing a camera draws: a sub-mesh with a material, or a text.
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const RendererComponent* renderer = nullptr;
    const Mesh* mesh = nullptr;  // kind Mesh
    int subMesh = 0;
    const TextMesh* text = nullptr;  // kind Text
    const Material* material = nullptr;
    // Replaces the material's main texture when set (sprites).
    const Texture* mainTexture = nullptr;
    // Multiplies the material's colour (text and sprite colours).
    Color tint = Color::White();
    glm::mat4 localToWorld{1.0f};
    int renderQueue = 2000;
    int sortingOrder = 0;
    // Depth of the renderer's bounds centre in front of the camera.
    float depth = 0.0f;
    // Collection order, the last tie-breaker so sorting is the same every run.
    uint32_t sequence = 0;

    bool transparent() const;
};

// What a backend needs of the camera drawing a list.
struct CameraPass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::Black();
    // Scene fog applies (perspective views; flat HUD and menu views stay clear).
    bool fog = true;
    // The sky gradient fills what the opaque items leave (perspective views that clear to
    // the sky while the render settings ask for it).
    bool sky = false;
    // The camera's position in the world.
    glm::vec3 position{0.0f};
};

// Scene-wide light and fog for a frame.
struct FrameLighting {
    bool hasLight = false;
    // Direction the light travels (its object's forward).
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::White();  // colour x intensity
    Color ambient = Color::Gray();
    bool fog = false;
    bool fogExponential = false;
    Color fogColor = Color::Gray();
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float fogDensity = 0.0f;
    Color ambientGround = Color::Gray();
    // The sky gradient (see RenderSettings).
    Color skyZenith = Color::Gray();
    Color skyHorizon = Color::Gray();
    Color skyGround = Color::Gray();
    Color sunColor = Color::White();
    // Sun shadows: world to shadow-map texture space (0..1 in x, y and depth).
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    float shadowStrength = 0.0f;
    int shadowMapSize = 0;
    bool smoothEdges = false;
    // Reflected by shiny surfaces without their own; may be null.
    const Texture* environment = nullptr;
};

}  // namespace engine
