/*
 * Gives track objects their renderers, choosing for each mesh between the scenery's copy and the
 * solid mesh itself. The chosen geometry goes into a new render mesh, while the look, a plain
 * name, selects the texture, the draw order and the shared material. Materials are made on first
 * use and kept in a map, so meshes with the same look share one.
 */
#include "app/TrackLooks.h"

#include <cmath>

#include "app/TrackTextures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Noise.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;

// Metres of ground per repeat of its texture, and the size of its slow colour changes.
constexpr float kGroundRepeatMetres = 7.0f;
constexpr float kGroundPatchMetres = 60.0f;

std::shared_ptr<engine::Texture> TextureOf(const std::string& look, Track track) {
    if (look == "asphalt") {
        return TrackTextures::Asphalt();
    }
    if (look == "wall") {
        return TrackTextures::Wall(track);
    }
    if (look == "kerb") {
        return TrackTextures::Kerb();
    }
    // Any other look is passed on as the name of a ground; QueueOf likewise sorts unknown looks
    // with the ground, so a new kind of look has to be added to both.
    return TrackTextures::Ground(look);
}

int QueueOf(const std::string& look) {
    if (look == "kerb") {
        return engine::Material::kGeometryQueue + 10;
    }
    if (look == "asphalt" || look == "wall") {
        return engine::Material::kGeometryQueue + 20;
    }
    return engine::Material::kGeometryQueue + 40;
}

// Ground texture laid from above, with patches of lighter and darker ground.
void LayFromAbove(engine::Mesh& mesh, const std::vector<glm::vec3>& vertices, bool patches) {
    std::vector<glm::vec2> uv;
    std::vector<engine::Color> colors;
    uv.reserve(vertices.size());
    colors.reserve(vertices.size());
    for (const glm::vec3& v : vertices) {
        // The coordinates come from the position alone, so neighbouring meshes continue the
        // texture without a seam. At x = 14 m, u is 2, the start of the third repeat.
        uv.emplace_back(v.x / kGroundRepeatMetres, v.z / kGroundRepeatMetres);
        float k = 1.0f;
        if (patches) {
            // Noise of 0.5 gives 0.82 + 0.18 = 1, the texture's own brightness; 0 and 1 give 0.82
            // and 1.18.
            k = 0.82f + 0.36f * engine::Noise::Fractal(v.x / kGroundPatchMetres,
                                                       v.z / kGroundPatchMetres, 5, 3);
        }
        colors.emplace_back(k, k, k, 1.0f);
    }
    mesh.SetUVs(std::move(uv));
    mesh.SetColors(std::move(colors));
}

}  // namespace

// Keeps only the pointer to the scenery, which must outlive the calls that add renderers. The
// track is found by comparing names; if none matches, it stays Monza, which affects only the wall
// texture.
TrackLooks::TrackLooks(const race::TrackAsset& asset, const TrackScenery* scenery)
    : scenery_(scenery) {
    for (Track t : {Track::Monza, Track::Canyon, Track::Country, Track::Desert, Track::Test}) {
        if (asset.name == setup::TrackInfo::TrackName(t)) {
            track_ = t;
        }
    }
}

std::shared_ptr<engine::Material> TrackLooks::LookMaterial(const std::string& look) {
    // A reference into the map, so the material made below is stored for the next mesh with this
    // look.
    std::shared_ptr<engine::Material>& material = materials_[look];
    if (!material) {
        material = std::make_shared<engine::Material>(look == "kerb" ? "Decal" : "Standard", look);
        material->SetMainTexture(TextureOf(look, track_));
        // Nearer things first, so that what they hide is never shaded: cars and roadside
        // objects, then the kerbs, the road and walls, then the ground.
        material->SetRenderQueue(QueueOf(look));
    }
    return material;
}

void TrackLooks::AddRenderer(engine::GameObject& go, const race::TrackMesh& source) {
    auto mesh = std::make_shared<engine::Mesh>(source.name);
    const TrackScenery::Mesh* drawn = scenery_ ? scenery_->FindMesh(source.name) : nullptr;
    std::string look = source.surface;
    if (drawn != nullptr) {
        mesh->SetVertices(drawn->vertices);
        mesh->SetUVs(drawn->uv);
        mesh->SetTriangles(drawn->indices);
        // The scenery's look replaces the physics surface's name, so a mesh can look different
        // from how it grips.
        look = drawn->look;
    } else {
        mesh->SetVertices(source.vertices);
        mesh->SetTriangles(source.indices);
        // Walls keep an even white; other meshes get the patches.
        LayFromAbove(*mesh, source.vertices, source.kind != race::TrackMeshKind::Wall);
    }
    // Normals are derived from vertices and triangles, so this follows both and precedes the mark
    // that ends reading them.
    mesh->RecalculateNormals();
    mesh->MarkNoLongerReadable();
    go.AddComponent<engine::MeshRenderer>(std::move(mesh), LookMaterial(look));
}

void TrackLooks::AddKerbs(engine::GameObject& parent) {
    const TrackScenery::Mesh* kerbs = scenery_ ? scenery_->FindMesh("kerbs") : nullptr;
    // A track without scenery or without kerbs gets no object at all.
    if (kerbs == nullptr || kerbs->indices.empty()) {
        return;
    }
    auto mesh = std::make_shared<engine::Mesh>("kerbs");
    mesh->SetVertices(kerbs->vertices);
    mesh->SetUVs(kerbs->uv);
    mesh->SetTriangles(kerbs->indices);
    mesh->RecalculateNormals();
    mesh->MarkNoLongerReadable();
    engine::GameObject* go = engine::GameObject::Create("Kerbs", &parent.transform());
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), LookMaterial(kerbs->look));
}

}  // namespace app
