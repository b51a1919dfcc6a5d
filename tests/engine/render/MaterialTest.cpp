/*
 * Pins down when a renderer shares a material and when it gets its own copy, and how a material's
 * properties, queue and transparency follow its shader. The renderer tests go through the
 * RenderTest fixture, while the plain Material tests need no engine. Reading material() can change
 * the renderer, whereas sharedMaterial() is used to look without copying.
 */
#include <gtest/gtest.h>

#include "RenderTest.h"

using engine::Color;
using engine::Material;

TEST_F(RenderTest, InstanceMaterialsAreCopiedOnceAndLeaveTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Standard", "Body");
    shared->SetColor(Color::Blue());
    engine::MeshRenderer* a = MakeBox("a", {0, 0, 0}, 0, shared);
    engine::MeshRenderer* b = MakeBox("b", {0, 0, 0}, 0, shared);

    // This call gives a its own copy and leaves b pointing at the shared material.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own) << "a second call must not copy again";
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->color(), Color::Blue());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::Blue());

    // Changing the shared material reaches every renderer still using it.
    shared->SetFloat("_Progress", 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 0.5f);
    // The copy was made before _Progress was set on the shared material, so it lacks the value and
    // reads 0.
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Progress"), 0.0f);

    // Assigning a new shared material makes the next material() call copy it afresh.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->material(), shared.get());
    // The copy made one line earlier was taken after the change, so it carries 0.5.
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Progress"), 0.5f);
}

TEST_F(RenderTest, MaterialOfARendererWithoutOneIsAFreshStandard) {
    auto* go = engine::GameObject::Create("bare");
    auto* r = go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
    ASSERT_EQ(r->sharedMaterial(), nullptr);
    Material* m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader().name(), "Standard");
    // The new material is stored in the renderer too, so both accessors now lead to the same
    // object.
    EXPECT_EQ(r->sharedMaterial().get(), m);
}

TEST(Material, PropertiesHaveTheirDefaultsUntilSet) {
    Material m("UI/Gauge");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_Amp"));
    EXPECT_TRUE(m.HasProperty("_Grayscale"));
    EXPECT_FALSE(m.HasProperty("_Progress"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Amp"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Grayscale"), 0.0f);
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1.0f));
    // Setting a float the shader does not declare adds it to this material, which is why
    // HasProperty turns true.
    m.SetFloat("_Progress", 0.7f);
    EXPECT_TRUE(m.HasProperty("_Progress"));
    m.SetMainTextureScale({-1.0f, 1.0f});
    m.SetMainTextureOffset({0.33f, 0.0f});
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(-1.0f, 1.0f));
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.33f, 0.0f));
    EXPECT_EQ(m.mainTexture(), nullptr);
}

TEST(Material, QueueFollowsTheShaderAndDecidesBlending) {
    struct Case {
        const char* shader;
        int queue;
        bool transparent;
    };
    // The last row shows that an unknown shader name is not an error: it gives the same queue and
    // blending as Standard.
    const Case cases[] = {
        {"Standard", 2000, false}, {"Unlit", 2000, false},   {"Transparent", 3000, true},
        {"Text", 3000, true},      {"UI/Gauge", 3000, true}, {"no such shader", 2000, false},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
        EXPECT_EQ(m.transparent(), c.transparent) << c.shader;
    }
    Material m("Standard");
    // Transparency is read from the queue, not the shader: Standard is opaque at 2000 but counts
    // as transparent at 2600.
    m.SetRenderQueue(2600);
    EXPECT_TRUE(m.transparent());
    // Changing the shader drops the queue set by hand, so 2600 gives way to the 2000 of Unlit.
    m.SetShader(engine::Shader::Find("Unlit"));
    EXPECT_EQ(m.renderQueue(), 2000);
}
