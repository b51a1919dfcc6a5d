#include "app/TrackLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace app {
namespace {

struct SurfaceColor {
    const char* surface;
    engine::Color color;
};

// Unknown surfaces look like the first.
constexpr SurfaceColor kColors[] = {
    {"asphalt", {0.22f, 0.22f, 0.24f, 1.0f}}, {"grass", {0.27f, 0.48f, 0.2f, 1.0f}},
    {"rock", {0.48f, 0.38f, 0.3f, 1.0f}},     {"sand", {0.82f, 0.7f, 0.48f, 1.0f}},
    {"wall", {0.78f, 0.78f, 0.8f, 1.0f}},
};

engine::Color ColorOf(const std::string& surface) {
    for (const SurfaceColor& entry : kColors) {
        if (surface == entry.surface) {
            return entry.color;
        }
    }
    return kColors[0].color;
}

}  // namespace

void TrackLooks::AddRenderer(engine::GameObject& go, const race::TrackMesh& source) {
    std::shared_ptr<engine::Material>& material = materials_[source.surface];
    if (!material) {
        material = std::make_shared<engine::Material>(nullptr, source.surface);
        material->SetColor(ColorOf(source.surface));
    }
    auto mesh = std::make_shared<engine::Mesh>(source.name);
    mesh->SetVertices(source.vertices);
    mesh->SetTriangles(source.indices);
    mesh->RecalculateNormals();
    go.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

}  // namespace app
