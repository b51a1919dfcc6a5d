/*
 * Runs a frame from the scene's cameras, renderers and settings to the backend. Render gathers the
 * lighting, fits a shadow view to the main camera if shadows apply, and begins the backend's frame
 * with both. The shadow map comes next, then each camera in depth order, with its items culled and
 * sorted by CollectVisible. Collecting and drawing alternate per camera because a renderer may
 * rebuild its geometry for the camera it is given. A requested capture is read back last, just
 * before the frame ends.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The six planes of a view-projection matrix, normals pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so the transpose makes the matrix rows available as t[i]. Clip space
    // keeps -w <= x <= w, which gives the planes row 3 + row 0 and row 3 - row 0, and likewise for
    // y and z. The planes are not normalised, so they serve for sign tests and not for distances.
    const glm::mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Tests a box against planes whose normals point inwards. The radius r is how far the box reaches
// along the normal, so a box is rejected once even its innermost corner lies behind one plane. A
// box outside near a frustum corner can still pass, which costs a needless draw but hides nothing
// visible.
bool Touches(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        const float r = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w + r < 0.0f) {
            return false;
        }
    }
    return true;
}

// Sort order for a camera's items: queue, then sorting order, then depth, with opaque items by
// rising depth and transparent ones by falling depth so that blending builds up from the back. The
// sequence number settles ties, because std::sort does not keep equal items in their order.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.renderQueue != b.renderQueue) {
        return a.renderQueue < b.renderQueue;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.transparent() ? a.depth > b.depth : a.depth < b.depth;
    }
    return a.sequence < b.sequence;
}

// Copies the settings and the sun into a snapshot for the backend. Intensity is multiplied into
// the colour here, and without a separate ground ambient both ambient colours are equal. The
// environment is a bare pointer; RenderSettings keeps the ownership.
FrameLighting CurrentLighting() {
    FrameLighting l;
    if (Light* sun = Light::sun()) {
        l.hasLight = true;
        l.lightDirection = sun->transform().forward();
        const Color c = sun->color;
        l.lightColor = {c.r * sun->intensity, c.g * sun->intensity, c.b * sun->intensity, 1.0f};
    }
    l.ambient = RenderSettings::ambientLight;
    l.fog = RenderSettings::fog;
    l.fogExponential = RenderSettings::fogMode == FogMode::Exponential;
    l.fogColor = RenderSettings::fogColor;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = RenderSettings::fogEndDistance;
    l.fogDensity = RenderSettings::fogDensity;
    l.ambientGround = RenderSettings::ambientGroundLight.value_or(RenderSettings::ambientLight);
    l.skyZenith = RenderSettings::skyColor;
    l.skyHorizon = RenderSettings::skyHorizonColor;
    l.skyGround = RenderSettings::skyGroundColor;
    l.sunColor = RenderSettings::sunColor;
    l.smoothEdges = RenderSettings::smoothEdges;
    l.environment = RenderSettings::environment.get();
    return l;
}

// Distance from a point to the nearest point of a box.
float DistanceTo(const Bounds& b, glm::vec3 p) {
    // Each axis counts only what sticks out past the box, so a point inside gives 0. With extents
    // of 1 around the origin, (4, 5, 0) leaves (3, 4, 0) and a distance of 5.
    const glm::vec3 d = glm::max(glm::abs(p - b.center) - b.extents, glm::vec3(0.0f));
    return glm::length(d);
}

// The sun's view of a square of the ground in front of the camera, snapped to whole texels
// so that shadow edges hold still while the camera moves.
glm::mat4 ShadowViewProjection(const Camera& camera, glm::vec3 lightDirection, float size,
                               int texels) {
    const glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 forward = camera.transform().forward();
    forward.y = 0.0f;
    // A camera looking straight up or down has no horizontal direction to normalise, so +Z stands
    // in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // The square is pushed ahead of the camera, 35 units for a size of 100, to spend more of the
    // map on what lies in front.
    const glm::vec3 centre = camera.transform().position() + forward * (size * 0.35f);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses Z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float reach = size * 2.0f + 100.0f;
    // Left-handed world: look along the light with a right-handed view matrix, which is what
    // glm builds; the orthographic box only needs the same convention on both sides.
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // The view is anchored at the world origin and not at the camera, so for a fixed light the
    // texel grid stays put in the world.
    glm::vec4 c = view * glm::vec4(centre, 1.0f);
    const float texel = size / static_cast<float>(std::max(texels, 1));
    // A size of 64 on 1024 texels gives texels of 0.0625, and 10.1 snaps down to 10.0625.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float half = size * 0.5f;
    // The view looks along its negative z, so the centre's distance is -c.z; the box extends by
    // reach to both sides of it to take in casters outside the square's own depth.
    const glm::mat4 projection =
        glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - reach, -c.z + reach);
    return projection * view;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> backend) : backend_(std::move(backend)) {}

RenderSystem::~RenderSystem() = default;

std::vector<DrawItem> RenderSystem::CollectVisible(const Camera& camera) {
    std::vector<DrawItem> items;
    const glm::mat4 view = camera.worldToCameraMatrix();
    const auto planes = FrustumPlanes(camera.projectionMatrix() * view);
    const glm::vec3 eye = camera.transform().position();
    uint32_t sequence = 0;
    // Layer and bounds are checked before CollectDrawItems, so culled renderers build no geometry.
    // The counters add up over all cameras of the frame.
    for (RendererComponent* r : RendererComponent::all()) {
        if (!camera.RendersLayer(r->gameObject().layer())) {
            ++stats_.culledByLayer;
            continue;
        }
        const Bounds b = r->bounds();
        // The distance limit counts from the nearest point of the bounds, so a large object stays
        // until all of it is too far; 0 means no limit.
        if (!Touches(planes, b) ||
            (r->maxDrawDistance > 0.0f && DistanceTo(b, eye) > r->maxDrawDistance)) {
            ++stats_.culledByView;
            continue;
        }
        const float depth = (view * glm::vec4(b.center, 1.0f)).z;
        const size_t first = items.size();
        r->CollectDrawItems(camera, items);
        // All items of one renderer share the depth of its bounds' centre, and the sequence keeps
        // their order of collection.
        for (size_t i = first; i < items.size(); ++i) {
            items[i].depth = depth;
            items[i].sequence = sequence++;
        }
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    return items;
}

// Gathers what the light's view touches, using the camera for its layers and for geometry that
// faces it. Objects outside the camera's own view are kept, since their shadows can fall into it.
// The result is unsorted and the culling counters stay as they are.
std::vector<DrawItem> RenderSystem::CollectShadowCasters(const Camera& camera,
                                                         const glm::mat4& lightViewProjection) {
    std::vector<DrawItem> items;
    const auto planes = FrustumPlanes(lightViewProjection);
    for (RendererComponent* r : RendererComponent::all()) {
        if (!r->castShadows || !camera.RendersLayer(r->gameObject().layer()) ||
            !Touches(planes, r->bounds())) {
            continue;
        }
        const size_t first = items.size();
        r->CollectDrawItems(camera, items);
        // Blended surfaces cast no shadow.
        items.erase(std::remove_if(items.begin() + static_cast<long>(first), items.end(),
                                   [](const DrawItem& item) {
                                       return item.transparent() || item.kind != DrawKind::Mesh;
                                   }),
                    items.end());
    }
    return items;
}

void RenderSystem::Render() {
    // A pending capture forces a frame even while drawing is off; otherwise the last frame's
    // statistics remain.
    if (!drawing_ && !captureRequested_) {
        return;
    }
    stats_ = {};
    FrameLighting lighting = CurrentLighting();
    glm::mat4 lightViewProjection{1.0f};
    Camera* shadowCamera = Camera::main();
    // Shadows need a distance above 0, a sun and a perspective main camera; without these the
    // shadow pass is skipped.
    if (RenderSettings::shadowDistance > 0.0f && lighting.hasLight && shadowCamera != nullptr &&
        !shadowCamera->orthographic) {
        lightViewProjection =
            ShadowViewProjection(*shadowCamera, lighting.lightDirection,
                                 RenderSettings::shadowDistance, RenderSettings::shadowMapSize);
        // Clip space to texture space.
        const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        lighting.shadows = true;
        // The bias halves clip coordinates and adds 0.5, so -1..1 becomes 0..1 on all three axes.
        lighting.shadowMatrix = bias * lightViewProjection;
        lighting.shadowStrength = RenderSettings::shadowStrength;
        lighting.shadowMapSize = RenderSettings::shadowMapSize;
    }
    backend_->BeginFrame(Screen::width(), Screen::height(), lighting);
    if (lighting.shadows) {
        const std::vector<DrawItem> casters =
            CollectShadowCasters(*shadowCamera, lightViewProjection);
        stats_.shadowCasters = static_cast<int>(casters.size());
        backend_->DrawShadowMap(lightViewProjection, casters);
    }
    for (Camera* camera : Camera::SortedByDepth()) {
        CameraPass pass;
        pass.camera = camera;
        pass.pixelRect = camera->pixelRect();
        // An empty rectangle shows nothing, so the camera is neither drawn nor counted.
        if (pass.pixelRect.width <= 0.0f || pass.pixelRect.height <= 0.0f) {
            continue;
        }
        ++stats_.cameras;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->projectionMatrix();
        pass.fog = !camera->orthographic;
        pass.position = camera->transform().position();
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
                pass.background = RenderSettings::skyGradient ? RenderSettings::skyHorizonColor
                                                              : RenderSettings::skyColor;
                // The gradient needs a perspective view; an orthographic camera clears to the flat
                // background colour instead.
                pass.sky = RenderSettings::skyGradient && !camera->orthographic;
                break;
            case CameraClearFlags::SolidColor:
                pass.background = camera->backgroundColor;
                break;
            case CameraClearFlags::Depth:
                pass.clearColor = false;
                break;
            case CameraClearFlags::Nothing:
                pass.clearColor = false;
                pass.clearDepth = false;
                break;
        }
        items_ = CollectVisible(*camera);
        stats_.drawItems += static_cast<int>(items_.size());
        if (camera->targetTexture) {
            // Off the screen: the background keeps its alpha, the picture is read back.
            pass.background.a = camera->clearFlags == CameraClearFlags::SolidColor
                                    ? camera->backgroundColor.a
                                    : 1.0f;
            Texture& target = *camera->targetTexture;
            if (backend_->DrawToImage(pass, items_, target.image())) {
                // Apply runs only after the backend reports that it filled the image.
                target.Apply();
            }
            continue;
        }
        backend_->DrawCamera(pass, items_);
    }
    if (captureRequested_) {
        // Clearing the request and the old result first means a failed read leaves an empty image
        // and a false written flag.
        captureRequested_ = false;
        lastCapture_ = Image();
        lastCaptureWritten_ = false;
        if (backend_->ReadPixels(lastCapture_) && capturePath_) {
            lastCaptureWritten_ = WritePng(lastCapture_, *capturePath_);
        }
        // Forgetting the path makes it count for this capture alone.
        capturePath_.reset();
    }
    backend_->EndFrame();
}

// Takes effect in the next Render. An empty path keeps the picture in memory only, and a second
// request before that frame replaces the first one's path.
void RenderSystem::RequestCapture(std::filesystem::path pngPath) {
    captureRequested_ = true;
    if (pngPath.empty()) {
        capturePath_.reset();
    } else {
        capturePath_ = std::move(pngPath);
    }
}

}  // namespace engine
