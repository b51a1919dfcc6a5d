#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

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
    const glm::mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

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
    return l;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> backend) : backend_(std::move(backend)) {}

RenderSystem::~RenderSystem() = default;

std::vector<DrawItem> RenderSystem::CollectVisible(const Camera& camera) {
    std::vector<DrawItem> items;
    const glm::mat4 view = camera.worldToCameraMatrix();
    const auto planes = FrustumPlanes(camera.projectionMatrix() * view);
    uint32_t sequence = 0;
    for (RendererComponent* r : RendererComponent::all()) {
        if (!camera.RendersLayer(r->gameObject().layer())) {
            ++stats_.culledByLayer;
            continue;
        }
        const Bounds b = r->bounds();
        if (!Touches(planes, b)) {
            ++stats_.culledByView;
            continue;
        }
        const float depth = (view * glm::vec4(b.center, 1.0f)).z;
        const size_t first = items.size();
        r->CollectDrawItems(camera, items);
        for (size_t i = first; i < items.size(); ++i) {
            items[i].depth = depth;
            items[i].sequence = sequence++;
        }
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    return items;
}

void RenderSystem::Render() {
    stats_ = {};
    backend_->BeginFrame(Screen::width(), Screen::height(), CurrentLighting());
    for (Camera* camera : Camera::SortedByDepth()) {
        CameraPass pass;
        pass.camera = camera;
        pass.pixelRect = camera->pixelRect();
        if (pass.pixelRect.width <= 0.0f || pass.pixelRect.height <= 0.0f) {
            continue;
        }
        ++stats_.cameras;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->projectionMatrix();
        pass.fog = !camera->orthographic;
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
                pass.background = RenderSettings::skyColor;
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
        backend_->DrawCamera(pass, items_);
    }
    if (captureRequested_) {
        captureRequested_ = false;
        lastCapture_ = Image();
        lastCaptureWritten_ = false;
        if (backend_->ReadPixels(lastCapture_) && capturePath_) {
            lastCaptureWritten_ = WritePng(lastCapture_, *capturePath_);
        }
        capturePath_.reset();
    }
    backend_->EndFrame();
}

void RenderSystem::RequestCapture(std::filesystem::path pngPath) {
    captureRequested_ = true;
    if (pngPath.empty()) {
        capturePath_.reset();
    } else {
        capturePath_ = std::move(pngPath);
    }
}

}  // namespace engine
