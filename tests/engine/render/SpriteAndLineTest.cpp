/*
 * Checks what sprite and line renderers submit for drawing by reading the mesh, texture and tint
 * of the draw item recorded during a frame, not pixels. Bounds are read before a frame runs, while
 * passes() is read after RunFrames.
 */
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;

TEST_F(RenderTest, SpritesDrawTheirPictureAtPixelsPerUnitAndFlip) {
    MakeCamera({0, 0, -10});
    auto texture = std::make_shared<engine::Texture>(200, 100, "Car");
    auto sprite = engine::Sprite::Create(texture, 100.0f);
    // With a zero pivot the picture grows from the object's origin, so 200 by 100 pixels at 100
    // per unit span 2 by 1 units.
    sprite->pivot = {0.0f, 0.0f};
    auto* r = engine::GameObject::Create("Picture")->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->color = Color(1, 1, 1, 0.5f);
    EXPECT_TRUE(Near(r->bounds().min(), {0, 0, 0}));
    EXPECT_TRUE(Near(r->bounds().max(), {2, 1, 0}));

    RunFrames(1);
    ASSERT_EQ(null->passes().at(0).items.size(), 1u);
    const engine::DrawItem& item = null->passes()[0].items[0];
    EXPECT_EQ(item.mainTexture, texture.get());
    EXPECT_EQ(item.tint, Color(1, 1, 1, 0.5f));
    // Copied as a number because the next frame is compared with it; a u of 0 would become 1.
    const float leftU = item.mesh->uv()[0].x;

    r->flipX = true;
    RunFrames(1);
    EXPECT_EQ(null->passes().at(0).items.at(0).mesh->uv()[0].x, 1.0f - leftU);
}

TEST_F(RenderTest, GroundLinesLieFlatWithTheirWidthAndPointColours) {
    MakeCamera({0, 5, -10});
    auto* line = engine::GameObject::Create("Skid")->AddComponent<engine::LineRenderer>();
    line->alignment = engine::LineAlignment::Ground;
    line->startWidth = 0.4f;
    line->endWidth = 0.2f;
    line->SetPositions({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    line->SetPointColors({Color(0, 0, 0, 1), Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0)});
    RunFrames(1);
    ASSERT_EQ(null->passes().at(0).items.size(), 1u);
    const engine::Mesh& mesh = *null->passes()[0].items[0].mesh;
    // Each point gives two vertices, so index 2 starts the middle point and 4 the last.
    ASSERT_EQ(mesh.vertices().size(), 6u);
    for (const glm::vec3& v : mesh.vertices()) {
        EXPECT_FLOAT_EQ(v.y, 0.0f);
    }
    EXPECT_NEAR(glm::length(mesh.vertices()[1] - mesh.vertices()[0]), 0.4f, 1e-5f);
    EXPECT_NEAR(glm::length(mesh.vertices()[5] - mesh.vertices()[4]), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(mesh.colors()[2].a, 0.5f);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 12u);
}
