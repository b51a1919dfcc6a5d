/*
 * Checks text layout and the draw item a text produces, then how a missing font file is reported.
 * The layout tests call LayOut() directly and need no camera or frame; the drawing test goes
 * through RunFrames. Expectations are relative to the measured block, so they don't depend on the
 * metrics of the font in use. The last test changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "RenderTest.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

using engine::TextAnchor;
using engine::TextMesh;

namespace {
TextMesh* MakeText(const std::string& text, TextAnchor anchor) {
    auto* t = engine::GameObject::Create("Label")->AddComponent<TextMesh>();
    t->SetText(text);
    t->anchor = anchor;
    t->characterSize = 2.0f;
    return t;
}
}  // namespace

TEST_F(RenderTest, TextAnchorPlacesTheBlockAroundTheObject) {
    struct Case {
        TextAnchor anchor;
        // The origin is the anchor point and y grows upwards. For LowerRight the block lies left
        // of and above it, so min.x is minus the full width and max.y the full height.
        float minX;  // as a fraction of the width, from the object's origin
        float maxY;  // as a fraction of the height
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},   {TextAnchor::MiddleCenter, -0.5f, 0.5f},
        {TextAnchor::LowerRight, -1.0f, 1.0f}, {TextAnchor::UpperCenter, -0.5f, 0.0f},
        {TextAnchor::MiddleLeft, 0.0f, 0.5f},  {TextAnchor::LowerLeft, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const TextMesh::Layout l = MakeText("GO!", c.anchor)->LayOut();
        const glm::vec2 size = l.max - l.min;
        // A block of zero size would satisfy every fraction below, so that case has to stop the
        // test first.
        ASSERT_GT(size.x, 0.0f);
        ASSERT_GT(size.y, 0.0f);
        EXPECT_NEAR(l.min.x, c.minX * size.x, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.max.y, c.maxY * size.y, 1e-4f) << static_cast<int>(c.anchor);
        ASSERT_EQ(l.glyphs.size(), 3u);
        EXPECT_NEAR(l.glyphs[0].x, l.min.x, 1e-4f);
    }
}

TEST_F(RenderTest, ChineseTextIsLaidOutPerCodePointAndWiderThanLatin) {
    TextMesh* speed = MakeText("123 千米/时", TextAnchor::UpperLeft);
    const TextMesh::Layout l = speed->LayOut();
    // Eight code points, though the string is 14 bytes in UTF-8; the space gets a glyph too, which
    // puts 千 at index 4.
    ASSERT_EQ(l.glyphs.size(), 8u);
    EXPECT_EQ(l.glyphs[4].codepoint, U'千');
    EXPECT_EQ(l.glyphs[7].codepoint, U'时');
    const float digit = l.glyphs[1].x - l.glyphs[0].x;
    // The distance between neighbouring starts is the advance of the first one, here 千.
    const float hanzi = l.glyphs[5].x - l.glyphs[4].x;
    EXPECT_GT(hanzi, digit);
    for (size_t i = 1; i < l.glyphs.size(); ++i) {
        EXPECT_GT(l.glyphs[i].x, l.glyphs[i - 1].x);
        EXPECT_EQ(l.glyphs[i].baseline, l.glyphs[0].baseline);
    }
}

TEST_F(RenderTest, LinesStackDownwardsAndAlignWithinTheBlock) {
    const float oneLine = MakeText("LAPS", TextAnchor::UpperLeft)->LayOut().min.y;
    TextMesh* t = MakeText("LAPS\n1", TextAnchor::UpperLeft);
    float startOfShortLine[3] = {};
    const engine::TextAlignment alignments[] = {
        engine::TextAlignment::Left, engine::TextAlignment::Center, engine::TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        t->alignment = alignments[i];
        const TextMesh::Layout l = t->LayOut();
        // The line break yields no glyph: four letters and the digit make five, so index 4 is the
        // short line's only glyph.
        ASSERT_EQ(l.glyphs.size(), 5u);
        EXPECT_LT(l.glyphs[4].baseline, l.glyphs[0].baseline);
        EXPECT_LT(l.min.y, oneLine);
        EXPECT_NEAR(l.glyphs[0].x, l.min.x, 1e-4f) << "the long line fills the block";
        startOfShortLine[i] = l.glyphs[4].x;
    }
    EXPECT_NEAR(startOfShortLine[0], 0.0f, 1e-4f);
    EXPECT_GT(startOfShortLine[1], startOfShortLine[0]);
    EXPECT_GT(startOfShortLine[2], startOfShortLine[1]);
}

TEST_F(RenderTest, TextBoundsFollowTheObjectAndEmptyTextDrawsNothing) {
    MakeCamera({0, 0, -10});
    TextMesh* t = MakeText("GO!", TextAnchor::MiddleCenter);
    t->transform().SetPosition({3, 1, 0});
    EXPECT_TRUE(Near(t->bounds().center, {3, 1, 0}, 1e-4f));
    RunFrames(1);
    ASSERT_EQ(null->passes().at(0).items.size(), 1u);
    EXPECT_EQ(null->passes()[0].items[0].kind, engine::DrawKind::Text);
    EXPECT_TRUE(null->passes()[0].items[0].transparent());
    t->SetText("");
    RunFrames(1);
    EXPECT_TRUE(null->passes().at(0).items.empty());
}

TEST(Font, AMissingConfiguredFontIsAClearError) {
    // The default font is shared by the whole process, so once one is loaded the failure can't be
    // provoked.
    if (engine::Font::Default() != nullptr) {
        GTEST_SKIP() << "a font is already loaded in this process";
    }
    const char* before = std::getenv("CS_FONT");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = before != nullptr ? before : "";
    setenv("CS_FONT", "/nonexistent/font.ttf", 1);
    EXPECT_TRUE(engine::Font::FindFontFile().empty());
    try {
        engine::Font::LoadDefault();
        // Doesn't end the test, so the variable is still restored below.
        ADD_FAILURE() << "loading a missing font succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine::Font::Default(), nullptr);
    // An unset variable and an empty one are different states, so the pointer decides, not the
    // saved text.
    if (before != nullptr) {
        setenv("CS_FONT", saved.c_str(), 1);
    } else {
        unsetenv("CS_FONT");
    }
}
