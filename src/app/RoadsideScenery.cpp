/*
 * Builds a track's surroundings: ridges round the horizon and, when a scenery list is given, the
 * objects beside the road. Objects are merged by ground square, shadow setting and draw distance,
 * so a whole batch shares one renderer. Shapes other than gantries are made once per kind and
 * variant, then appended with each object's own place, turn, size and tint. Variant, tint and
 * ridge height come from hashes and seeded noise, so they do not depend on the state of a random
 * generator.
 */
#include "app/RoadsideScenery.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "app/BackdropFollower.h"
#include "app/MeshBuilder.h"
#include "app/SceneryModels.h"
#include "app/TrackAtmosphere.h"
#include "app/TrackScenery.h"
#include "app/TrackTextures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Noise.h"

namespace app {
namespace {

using engine::Color;
using Track = setup::TrackInfo::Track;

constexpr float kFullTurn = 6.2831853f;
constexpr int kBackdropSegments = 160;
// Each backdrop ridge reaches this far under the horizon, metres.
constexpr float kBackdropFoot = 80.0f;

// One batch: a square of ground and whether its objects cast shadows and how far they show.
using ChunkKey = std::tuple<int, int, bool, int>;

// Picks a shape from the object's position in tenths of a metre, so an object that stays put keeps
// its look. With 3 variants a hash of 0.7 gives 2.1, hence variant 2; the upper limit catches a
// hash of exactly 1. There must be at least one variant, or the result is -1.
int VariantOf(const TrackScenery::Object& o, int variants) {
    const float h = engine::Noise::Hash(static_cast<int>(o.position.x * 10.0f),
                                        static_cast<int>(o.position.z * 10.0f), 3);
    return std::min(static_cast<int>(h * static_cast<float>(variants)), variants - 1);
}

// A slight change of colour per object so no two trees are quite alike.
Color TintOf(const TrackScenery::Object& o) {
    // Another grid and seed than in VariantOf, so that the tint does not simply follow the
    // variant.
    const float h = engine::Noise::Hash(static_cast<int>(o.position.x * 7.0f),
                                        static_cast<int>(o.position.z * 7.0f), 9);
    // A hash from 0 to 1 gives a brightness from 0.86 to 1.14, and 0.5 leaves the colour as it is.
    const float k = 0.86f + 0.28f * h;
    return {k, k, k, 1.0f};
}

// Works in two passes: the first gathers every object into the builder of its batch, the second
// turns each builder into a mesh with its own child object under the root.
void BuildObjects(const TrackScenery& scenery, Track track, engine::GameObject& root) {
    std::map<std::tuple<std::string, int>, MeshBuilder> shapes;
    std::map<ChunkKey, MeshBuilder> chunks;
    for (const TrackScenery::Object& o : scenery.objects) {
        const int variant = VariantOf(o, SceneryModels::Variants(o.kind));
        const bool gantry = o.kind == "gantry";
        MeshBuilder* shape = nullptr;
        MeshBuilder gantryShape;
        if (gantry) {
            // A gantry is built at its final size, so it is neither kept for reuse nor scaled
            // again in the matrix below.
            gantryShape = SceneryModels::Build(o.kind, 0, track, o.scale);
            shape = &gantryShape;
        } else {
            auto found = shapes.find({o.kind, variant});
            if (found == shapes.end()) {
                found = shapes
                            .emplace(std::make_tuple(o.kind, variant),
                                     SceneryModels::Build(o.kind, variant, track, 1.0f))
                            .first;
            }
            shape = &found->second;
        }
        // Skipped before the batch is looked up, since the lookup would create an empty batch.
        if (shape->empty()) {
            continue;
        }
        // Rounding down keeps the squares equal in size across zero: a position just below zero
        // falls in square -1, where a plain cast would put it in square 0. Shadow and distance
        // belong to the key because a renderer has one value of each for its whole mesh. The
        // distance is cut to whole metres.
        const ChunkKey key{
            static_cast<int>(std::floor(o.position.x / RoadsideScenery::kChunkMetres)),
            static_cast<int>(std::floor(o.position.z / RoadsideScenery::kChunkMetres)),
            SceneryModels::CastsShadow(o.kind),
            static_cast<int>(SceneryModels::DrawDistance(o.kind))};
        glm::mat4 m = glm::translate(glm::mat4(1.0f), o.position);
        // Yaw turns +Z towards +X (clockwise seen from above), the world's convention.
        m = glm::rotate(m, glm::radians(o.yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
        if (!gantry) {
            m = glm::scale(m, glm::vec3(o.scale));
        }
        // The matrix scales first, then turns, then moves, so vertices are stored in the root's
        // space and the batch objects need no position of their own.
        chunks[key].Append(*shape, m, gantry ? Color::White() : TintOf(o));
    }
    auto material = std::make_shared<engine::Material>("Standard", "Scenery");
    material->SetMainTexture(TrackTextures::Atlas());
    int n = 0;
    // The batches hold their own copies by now, so the shared shapes can go before any mesh is
    // made.
    shapes.clear();
    // Each batch's builder goes as soon as its mesh is made, which keeps the loading peak low.
    while (!chunks.empty()) {
        // A copy, not a reference: the entry is erased below while the key is still needed for the
        // renderer's settings.
        const ChunkKey key = chunks.begin()->first;
        const std::string name = "Chunk" + std::to_string(n++);
        std::shared_ptr<engine::Mesh> mesh = chunks.begin()->second.Build(name.c_str());
        chunks.erase(chunks.begin());
        mesh->MarkNoLongerReadable();
        engine::GameObject* go = engine::GameObject::Create(name, &root.transform());
        auto* renderer = go->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
        renderer->castShadows = std::get<2>(key);
        renderer->maxDrawDistance = static_cast<float>(std::get<3>(key));
    }
}

// Height of the ridge line at an angle round the horizon, 0..1.
float Ridge(TrackAtmosphere::Backdrop style, float angle, uint32_t seed) {
    const float x = angle / kFullTurn;
    switch (style) {
        case TrackAtmosphere::Backdrop::Mountains: {
            float sum = 0.0f;
            float weight = 0.55f;
            float frequency = 7.0f;
            for (int i = 0; i < 4; ++i) {
                // The noise repeats after as many steps as fit in the full turn (7, 14, 28, 56),
                // so the ridge closes without a step where the angle wraps round.
                const auto period = static_cast<int>(frequency);
                const float n = engine::Noise::Value(x * frequency, 0.5f, seed + i, period);
                // Folds the noise into sharp crests: 0.5 becomes 1, while 0 and 1 both become 0.
                sum += weight * (1.0f - std::abs(2.0f * n - 1.0f));
                weight *= 0.5f;
                frequency *= 2.0f;
            }
            // The four weights add up to about 1.03, hence the clamp; the result lies between 0.15
            // and 1.
            return 0.15f + 0.85f * std::clamp(sum, 0.0f, 1.0f);
        }
        case TrackAtmosphere::Backdrop::Dunes: {
            const float n = engine::Noise::Fractal(x * 9.0f, 0.5f, seed, 2, 9);
            // Squaring keeps most of the line low with a few higher swells: 0.5 gives 0.4, not
            // 0.6. The last argument matches the factor 9, again to close the ring.
            return 0.2f + 0.8f * n * n;
        }
        case TrackAtmosphere::Backdrop::Hills:
            break;
    }
    return 0.25f + 0.75f * engine::Noise::Fractal(x * 8.0f, 0.5f, seed, 3, 8);
}

// Adds one closed ring of two stacked bands per segment. The lower band, up to half the ridge
// height, has the foot colour, which is mostly horizon; the upper one is nearer to the top colour.
void AddRidge(MeshBuilder& b, const TrackAtmosphere& a, float radius, float height, Color top,
              uint32_t seed) {
    const Color foot = Color::Lerp(top, a.horizon, 0.65f);
    for (int i = 0; i < kBackdropSegments; ++i) {
        const float a0 = kFullTurn * static_cast<float>(i) / kBackdropSegments;
        // The same expression gives the next segment's a0, so neighbouring quads share their edge
        // exactly.
        const float a1 = kFullTurn * static_cast<float>(i + 1) / kBackdropSegments;
        const float h0 = height * Ridge(a.backdrop, a0, seed);
        const float h1 = height * Ridge(a.backdrop, a1, seed);
        const glm::vec3 d0(std::sin(a0), 0.0f, std::cos(a0));
        const glm::vec3 d1(std::sin(a1), 0.0f, std::cos(a1));
        const glm::vec3 down(0.0f, -kBackdropFoot, 0.0f);
        // Seen from the middle: i on the left, i + 1 on the right.
        const glm::vec3 p0 = d0 * radius;
        const glm::vec3 p1 = d1 * radius;
        b.Quad(p0 + down, p0 + glm::vec3(0, h0 * 0.5f, 0), p1 + glm::vec3(0, h1 * 0.5f, 0),
               p1 + down, TrackTextures::Cell::White, foot);
        b.Quad(p0 + glm::vec3(0, h0 * 0.5f, 0), p0 + glm::vec3(0, h0, 0), p1 + glm::vec3(0, h1, 0),
               p1 + glm::vec3(0, h1 * 0.5f, 0), TrackTextures::Cell::White,
               Color::Lerp(top, foot, 0.35f));
    }
}

// The ring stands at the average height of the track's buoys, or at zero when there are none.
void BuildBackdrop(const race::TrackAsset& asset, Track track) {
    const TrackAtmosphere& a = TrackAtmosphere::For(track);
    float ground = 0.0f;
    for (const race::TrackPose& buoy : asset.buoys) {
        ground += buoy.position.y;
    }
    if (!asset.buoys.empty()) {
        ground /= static_cast<float>(asset.buoys.size());
    }
    MeshBuilder b;
    // The farther ridge must be taller to show above the nearer one: for a height of 100 it rises
    // 160 over 2300 metres, about 0.070, against 100 over 1900, about 0.053. It also takes more of
    // the horizon's colour, and its own seed gives it another outline.
    AddRidge(b, a, 2300.0f, a.backdropHeight * 1.6f, Color::Lerp(a.backdropFar, a.horizon, 0.45f),
             7u);
    AddRidge(b, a, 1900.0f, a.backdropHeight, Color::Lerp(a.backdropNear, a.horizon, 0.25f), 13u);
    engine::GameObject* go = engine::GameObject::Create(RoadsideScenery::kBackdropName);
    go->transform().SetPosition({0.0f, ground, 0.0f});
    auto material = std::make_shared<engine::Material>("Backdrop", "Backdrop");
    // Behind everything but the sky.
    material->SetRenderQueue(engine::Material::kGeometryQueue + 50);
    std::shared_ptr<engine::Mesh> mesh = b.Build(RoadsideScenery::kBackdropName);
    mesh->MarkNoLongerReadable();
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    go->AddComponent<BackdropFollower>();
}

}  // namespace

// The backdrop does not depend on the scenery list: a null list leaves out only the roadside
// objects and their root.
void RoadsideScenery::Build(const race::TrackAsset& asset, Track track,
                            const TrackScenery* scenery) {
    BuildBackdrop(asset, track);
    if (scenery == nullptr) {
        return;
    }
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    BuildObjects(*scenery, track, *root);
}

}  // namespace app
