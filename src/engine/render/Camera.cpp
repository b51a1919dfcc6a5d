/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * The list follows OnEnable and OnDisable, and the look-ups read it. pixelRect underlies the
 * geometry: it gives the aspect that shapes the projection, and the screen conversions scale by
 * it. Matrices are worked out anew on each call, so a changed field or transform takes effect at
 * once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::OnEnable() {
    live_.push_back(this);
}

void Camera::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

Camera* Camera::main() {
    for (Camera* c : live_) {
        if (c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return live_;
}

std::vector<Camera*> Camera::SortedByDepth() {
    // Sorts a copy, because main and allCameras depend on live_ keeping the order of enabling.
    std::vector<Camera*> sorted = live_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

bool Camera::RendersLayer(int layer) const {
    // The range test comes first, since shifting by a negative count or by 32 is undefined. Layer
    // 3 tests the bit 0x8.
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
}

Rect Camera::pixelRect() const {
    if (targetTexture) {
        return {0.0f, 0.0f, static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    }
    // Clamps the edges, not the size: x = -0.25 with width 1 leaves 0 to 0.75, which is 750 pixels
    // of a 1000-pixel screen. A rectangle wholly off the screen shrinks to zero size.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport counts as square, which keeps a division by zero out of the projection.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    // Scale on the camera's object does not distort the view.
    return glm::translate(glm::mat4(1.0f), transform().position()) *
           glm::mat4_cast(transform().rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // With size 5 and aspect 2 the view spans -10 to 10 across and -5 to 5 up.
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(glm::vec3 viewportPoint) const {
    // Unprojects the same point at both ends of GL depth, -1 for the near plane and 1 for the far
    // one. Viewport 0.5 becomes 0, the centre. The inverse of a perspective matrix leaves w other
    // than 1, hence the divisions. The direction given to Ray is the whole span from near to far,
    // not a unit vector.
    const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
    const glm::vec2 ndc = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(glm::vec3(nearPoint), glm::vec3(farPoint - nearPoint));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective w equals the depth, so it nears zero in the camera's own plane and is
    // replaced there. Behind the camera it stays negative and x and y come out mirrored; callers
    // must check that z is positive.
    const float w = std::abs(clip.w) > math::kEpsilon ? clip.w : math::kEpsilon;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Returns the camera-space depth instead of the clip depth, which is the z that
    // ViewportToWorldPoint takes back.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewportPoint) const {
    const glm::vec2 ndc = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    const float z = viewportPoint.z;
    float halfH = orthographicSize;
    if (!orthographic) {
        // Half the view height at depth z: 60 degrees at depth 10 gives 10 * tan(30°), about 5.77.
        // At depth 0 every viewport point falls on the camera's position.
        halfH = z * std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    }
    const glm::vec4 view(ndc.x * halfH * aspect(), ndc.y * halfH, z, 1.0f);
    return glm::vec3(cameraToWorldMatrix() * view);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screenPoint) const {
    const Rect r = pixelRect();
    // An empty viewport divides by 1, so the result stays finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screenPoint.x - r.x) / w, (screenPoint.y - r.y) / h, screenPoint.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewportPoint) const {
    const Rect r = pixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

}  // namespace engine
