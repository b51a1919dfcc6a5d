// Shapes painted into pictures in code: where they cover, where they do not, their soft edge
// and how they lie over what is painted already.
#include "engine/render/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::TextureWrapMode;
using glm::ivec2;
using glm::vec2;

constexpr Color kInk{1.0f, 0.5f, 0.0f, 1.0f};

struct ShapeCase {
    const char* name;
    std::function<void(Canvas&)> paint;
    std::vector<ivec2> inside;
    std::vector<ivec2> outside;
    std::vector<ivec2> edge;  // partly covered
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(CanvasShapeTest, CoversItsInsideOnlyWithASoftEdge) {
    const ShapeCase& c = GetParam();
    Canvas canvas(100, 100);
    c.paint(canvas);
    for (ivec2 p : c.inside) {
        EXPECT_NEAR(canvas.image().GetPixel(p.x, p.y).a, 1.0f, 0.01f) << p.x << "," << p.y;
        EXPECT_NEAR(canvas.image().GetPixel(p.x, p.y).g, 0.5f, 0.01f) << p.x << "," << p.y;
    }
    for (ivec2 p : c.outside) {
        EXPECT_EQ(canvas.image().GetPixel(p.x, p.y).a, 0.0f) << p.x << "," << p.y;
    }
    for (ivec2 p : c.edge) {
        const float a = canvas.image().GetPixel(p.x, p.y).a;
        EXPECT_GT(a, 0.05f) << p.x << "," << p.y;
        EXPECT_LT(a, 0.95f) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasShapeTest,
    testing::Values(
        // A 19.5..80.5 square with corners rounded by 15: the corner pixels stay clear, and
        // the pixels the edge runs through the middle of are half covered.
        ShapeCase{"RoundedRect",
                  [](Canvas& c) {
                      c.FillRect({50, 50}, {30.5f, 30.5f}, 15, kInk);
                  },
                  {{50, 50}, {21, 50}, {50, 78}},
                  {{20, 20}, {79, 79}, {10, 50}},
                  {{19, 50}, {50, 80}}},
        // A ring of radius 30 and width 6 round (50, 50), from the right round to the top.
        ShapeCase{"QuarterArc",
                  [](Canvas& c) {
                      c.StrokeArc({50, 50}, 30, 6, 0, 90, kInk);
                  },
                  {{71, 71}, {79, 55}, {55, 79}},
                  {{50, 50}, {29, 29}, {20, 50}, {50, 20}, {71, 29}},
                  {}},
        ShapeCase{"Line",
                  [](Canvas& c) {
                      c.Line({10, 50}, {90, 50}, 10, kInk);
                  },
                  {{50, 50}, {12, 52}, {88, 47}},
                  {{50, 60}, {50, 40}, {2, 50}},
                  {}},
        // Either winding paints the same triangle.
        ShapeCase{"TriangleCounterClockwise",
                  [](Canvas& c) {
                      c.FillTriangle({10, 10}, {90, 10}, {50, 90}, kInk);
                  },
                  {{50, 40}, {20, 12}},
                  {{15, 80}, {85, 80}, {50, 5}},
                  {}},
        ShapeCase{"TriangleClockwise",
                  [](Canvas& c) {
                      c.FillTriangle({10, 10}, {50, 90}, {90, 10}, kInk);
                  },
                  {{50, 40}, {20, 12}},
                  {{15, 80}, {85, 80}, {50, 5}},
                  {}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(CanvasTest, AShapeLiesOverWhatIsThereByItsAlpha) {
    Canvas canvas(10, 10, Color(0.0f, 0.0f, 1.0f, 1.0f));
    canvas.FillCircle({5, 5}, 4, Color(1.0f, 0.0f, 0.0f, 0.5f));
    const Color mixed = canvas.image().GetPixel(5, 5);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);
    // Over a clear picture the colour stays itself and only the alpha is partial.
    Canvas clear(10, 10);
    clear.FillCircle({5, 5}, 4, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_NEAR(clear.image().GetPixel(5, 5).r, 1.0f, 0.01f);
    EXPECT_NEAR(clear.image().GetPixel(5, 5).a, 0.5f, 0.01f);

    const auto texture = canvas.ToTexture("Mixed");
    EXPECT_EQ(texture->width(), 10);
    EXPECT_EQ(texture->image().GetPixel(5, 5), canvas.image().GetPixel(5, 5));
}

TEST(CanvasTest, APaintedTextureIsDrawnOnceWhenItsPixelsAreFirstRead) {
    int draws = 0;
    const auto draw = [&draws](Canvas& canvas) {
        ++draws;
        canvas.FillCircle({8, 4}, 3, Color(1.0f, 0.0f, 0.0f, 0.5f));
    };
    const auto texture = Canvas::Painted(16, 8, "Painted", draw);
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_EQ(texture->name(), "Painted");
    EXPECT_EQ(texture->wrapMode, TextureWrapMode::Clamp);
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(draws, 0);

    Canvas eager(16, 8);
    draw(eager);
    const engine::Image& image = std::as_const(*texture).image();
    EXPECT_TRUE(texture->painted());
    EXPECT_EQ(image.pixels(), eager.image().pixels());
    // Read again, and written through: painted once, and a write is not painted over.
    texture->image().SetPixel(0, 0, Color::White());
    EXPECT_EQ(texture->image().GetPixel(0, 0), Color::White());
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(draws, 2);  // the eager canvas and the texture, once each
}

}  // namespace
