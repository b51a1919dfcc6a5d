/*
 * Checks a component that swaps an object's first material when the graphics device name matches a
 * faulty chip, and a helper that changes only a material's alpha. The fixture overrides the device
 * name, then the tests call CheckGPU, which records its verdict in faultyGPU and replaces the
 * material only if both the replacement and the target object are set. Each device name in the
 * table runs through both parameterized tests.
 */
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/MaterialExtensions.h"
#include "foundation/TestGPU.h"
#include "support/EngineTest.h"
#include "support/NamedCases.h"

namespace {

using engine::Color;
using engine::DeviceInfo;
using engine::Material;

struct GpuCase {
    const char* name;
    const char* deviceName;
    bool faulty;
};

// Both the maker and the model number have to match: "Mali-205" fails on the first and "Adreno
// (TM) 305" on the second, while "Adreno205" passes without the trade mark.
const GpuCase kGpus[] = {
    {"AdrenoWithTradeMark205", "Adreno (TM) 205", true},
    {"Adreno205", "Adreno205", true},
    {"Adreno305", "Adreno (TM) 305", false},
    {"OtherMakerWith205", "Mali-205", false},
    {"Headless", "Null Device", false},
};

class TestGpuCheck : public EngineTest, public testing::WithParamInterface<GpuCase> {
protected:
    // The materials declared further down are ready here, because default member initializers run
    // before the constructor body.
    TestGpuCheck() {
        auto* feathersObject = engine::GameObject::Create("ChickenFeathers");
        feathers = feathersObject->AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
        feathers->SetSharedMaterials({original, second});
        gpu = engine::GameObject::Create("TestGPU")->AddComponent<TestGPU>();
        gpu->faultyGpuMaterial = replacement;
        gpu->chickenFeathers = feathersObject;
        DeviceInfo::SetGraphicsDeviceName(GetParam().deviceName);
    }
    // The device name is global state, so the override would otherwise leak into later tests.
    ~TestGpuCheck() override { DeviceInfo::Reset(); }

    std::shared_ptr<Material> original = std::make_shared<Material>(nullptr, "Feathers");
    std::shared_ptr<Material> second = std::make_shared<Material>(nullptr, "Beak");
    std::shared_ptr<Material> replacement = std::make_shared<Material>(nullptr, "Plain");
    engine::MeshRenderer* feathers = nullptr;
    TestGPU* gpu = nullptr;
};

TEST_P(TestGpuCheck, SwapsTheFirstMaterialOnlyOnTheFaultyChip) {
    // Scene data calls it by name.
    ASSERT_TRUE(gpu->InvokeAction("CheckGPU"));
    EXPECT_EQ(gpu->faultyGPU, GetParam().faulty);
    // Compares shared pointers, so the slot must hold the very same material object, not an equal
    // copy.
    EXPECT_EQ(feathers->sharedMaterials()[0], GetParam().faulty ? replacement : original);
    EXPECT_EQ(feathers->sharedMaterials()[1], second);
}

TEST_P(TestGpuCheck, WithoutItsSettingsItOnlyRecordsTheChip) {
    // One setting is missing at a time and the other present, so each is shown to be needed for
    // the swap. The verdict is recorded either way.
    gpu->faultyGpuMaterial = nullptr;
    gpu->CheckGPU();
    EXPECT_EQ(gpu->faultyGPU, GetParam().faulty);
    EXPECT_EQ(feathers->sharedMaterial(), original);

    gpu->faultyGpuMaterial = replacement;
    gpu->chickenFeathers = nullptr;
    gpu->CheckGPU();
    EXPECT_EQ(feathers->sharedMaterial(), original);
}

INSTANTIATE_TEST_SUITE_P(Chips, TestGpuCheck, testing::ValuesIn(kGpus),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha is set, not scaled: the row that starts at alpha 0 must end at 0.5, where multiplying
// would leave it at 0.
TEST(MaterialExtensionsTest, SetAlphaKeepsTheColour) {
    const struct {
        Color before;
        float alpha;
    } cases[] = {
        {{0.2f, 0.4f, 0.6f, 1.0f}, 0.0f},
        {{1.0f, 0.0f, 0.5f, 0.25f}, 1.0f},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f},
        {Color::White(), 0.75f},
    };
    for (const auto& c : cases) {
        Material material;
        material.SetColor(c.before);
        MaterialExtensions::SetAlpha(&material, c.alpha);
        EXPECT_EQ(material.color(), c.before.WithAlpha(c.alpha));
    }
    // A fresh material's colour is its default white.
    Material fresh;
    MaterialExtensions::SetAlpha(&fresh, 0.3f);
    EXPECT_EQ(fresh.color(), Color(1, 1, 1, 0.3f));
    // No material, no colour: nothing happens.
    MaterialExtensions::SetAlpha(nullptr, 0.3f);
}

}  // namespace
