// The drawn car: the part names spawning dresses by, wheels that show beside the body, bodies
// that differ by model and skins that differ by more than colour.
#include <set>
#include <string>

#include "VehicleTest.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "vehicle/CarBodyMesh.h"
#include "vehicle/CarSkins.h"

namespace {

using setup::CarModel;
using vehicle::CarBodyMesh;
using vehicle::CarCatalogue;
using vehicle::CarSkins;

class CarLooksTest : public VehicleTest {};

engine::MeshRenderer* Part(engine::GameObject& car, const std::string& name) {
    for (engine::MeshRenderer* r : car.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->gameObject().name() == name) {
            return r;
        }
    }
    return nullptr;
}

TEST_F(CarLooksTest, EveryCarHasItsNamedPartsAndFourTyresStandingOutOfTheBody) {
    float x = 0.0f;
    for (const vehicle::CarModelData& data : CarCatalogue::All()) {
        vehicle::Car* car = Spawn(1, data.model, 0, false, {x += 10.0f, 0.0f, 0.0f});
        ASSERT_NE(car, nullptr);
        engine::GameObject& root = car->gameObject();
        for (const char* name : {"Body", "BodyCabin", "BodyShadow", "Trim"}) {
            EXPECT_NE(Part(root, name), nullptr) << data.assetName << " " << name;
        }
        EXPECT_EQ(Part(root, "Wing") != nullptr, data.wing) << data.assetName;
        const float bodyHalf = Part(root, "Body")->mesh()->bounds().extents.x;
        for (const char* tyre : {"TyreFL", "TyreFR", "TyreRL", "TyreRR"}) {
            engine::MeshRenderer* r = Part(root, tyre);
            ASSERT_NE(r, nullptr) << data.assetName << " " << tyre;
            EXPECT_TRUE(r->enabled());
            EXPECT_TRUE(r->castShadows);
            // The tyre's outer wall lies outside the body, where a player sees it.
            const engine::Bounds b = r->bounds();
            const float outer = std::max(std::abs(b.min().x - root.transform().position().x),
                                         std::abs(b.max().x - root.transform().position().x));
            EXPECT_GT(outer, bodyHalf + 0.03f) << data.assetName << " " << tyre;
        }
        // The contact shadow lies under the car, out of the shadow map.
        EXPECT_FALSE(Part(root, "BodyShadow")->castShadows);
    }
}

TEST_F(CarLooksTest, BodiesAreShapedByModelAndStyle) {
    std::set<std::pair<int, int>> shapes;
    for (const vehicle::CarModelData& data : CarCatalogue::All()) {
        const auto body = CarBodyMesh::Body(data);
        const engine::Bounds b = body->bounds();
        // Within the catalogue's box, nose sloping below the roof line.
        EXPECT_NEAR(b.size().x, data.bodySize.x, 0.01f) << data.assetName;
        EXPECT_NEAR(b.size().z, data.bodySize.z, 0.05f) << data.assetName;
        float noseTop = -1.0f;
        for (const glm::vec3& v : body->vertices()) {
            if (v.z > data.bodySize.z * 0.49f) {
                noseTop = std::max(noseTop, v.y);
            }
        }
        EXPECT_LT(noseTop, b.max().y - 0.05f) << data.assetName;
        shapes.insert({static_cast<int>(CarBodyMesh::StyleOf(data)),
                       static_cast<int>(std::lround(noseTop * 100.0f))});
    }
    // Racers, prototypes, tourers, muscle cars and the hatch all look different.
    EXPECT_GE(shapes.size(), 5u);
}

TEST_F(CarLooksTest, TheFourSkinsOfAModelDifferInPatternNotOnlyInColour) {
    const vehicle::CarModelData& data = CarCatalogue::Get(CarModel::Bullet);
    std::set<int> patterns;
    for (int skin = 0; skin < CarCatalogue::kSkinCount; ++skin) {
        const auto texture = CarSkins::Make(data, skin);
        const engine::Color base = data.paint[static_cast<size_t>(skin)];
        // Which livery pixels are not the base paint: the pattern's footprint.
        int other = 0;
        for (int y = 64; y < CarSkins::kHeight; ++y) {
            for (int x = 0; x < CarSkins::kWidth; ++x) {
                const engine::Color c = texture->image().GetPixel(x, y);
                other +=
                    std::abs(c.r - base.r) + std::abs(c.g - base.g) + std::abs(c.b - base.b) > 0.05f
                        ? 1
                        : 0;
            }
        }
        patterns.insert(other / 40);
    }
    EXPECT_EQ(patterns.size(), 4u);
    // The parts of the skin are the same on every livery: tyres stay rubber.
    const glm::vec2 tyre = CarSkins::UV(CarSkins::Region::Tyre, {0.3f, 0.1f});
    for (int skin = 0; skin < CarCatalogue::kSkinCount; ++skin) {
        const engine::Color c = CarSkins::Make(data, skin)
                                    ->image()
                                    .GetPixel(static_cast<int>(tyre.x * CarSkins::kWidth),
                                              static_cast<int>(tyre.y * CarSkins::kHeight));
        EXPECT_LT(std::max({c.r, c.g, c.b}), 0.2f);
    }
}

}  // namespace
