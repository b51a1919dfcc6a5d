#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Cameras draw in ascending depth, each over the previous ones, into
// their viewport rectangle; a camera sees the renderers on the layers of its culling mask.
// Camera space: +X right, +Y up, +Z along the camera's forward. Screen points are pixels
// with (0, 0) at the bottom left; viewport points are 0..1 across the camera's rectangle.
class Camera : public Component {
public:
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    // Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised viewport on the screen (0..1), clipped to the screen when drawn.
    Rect rect;
    float depth = 0.0f;
    uint32_t cullingMask = kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Solid-colour clears use it; a skybox clear uses the render settings' sky colour. A
    // camera drawing into a texture keeps its alpha (0 leaves the picture see-through).
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // When set, the camera draws into this texture instead of the screen: its viewport is
    // the whole texture, and the pixels are read back into the texture after every frame
    // the camera is enabled (so a picture is usually taken with the camera on for a frame).
    std::shared_ptr<Texture> targetTexture;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // allCameras by ascending depth (ties keep their order).
    static std::vector<Camera*> SortedByDepth();

    bool RendersLayer(int layer) const;
    // The viewport in pixels of the current screen (of the target texture when set).
    Rect pixelRect() const;
    float aspect() const;

    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    // Maps camera space to GL clip space (-1..1 depth).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(glm::vec3 screenPoint) const;
    Ray ViewportPointToRay(glm::vec3 viewportPoint) const;
    // x, y in pixels; z is the depth in front of the camera in world units.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // z of the input is the depth in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewportPoint) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screenPoint) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewportPoint) const;

private:
    static inline std::vector<Camera*> live_;
};

}  // namespace engine
