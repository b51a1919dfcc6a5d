#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RendererComponent.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

// A glyph placed by the layout: its pen position on the baseline, in local units.
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;
    float baseline = 0.0f;
};

// Text drawn in the world on the object's XY plane, facing -Z like a quad, UTF-8 with '\n'
// line breaks (Chinese included). One em is `characterSize` local units high; `fontSize` is
// the pixel size glyphs are rendered at. Lays out with the default font once it is loaded,
// else with estimated widths (half an em for Latin, a full em for wide scripts).
class TextMesh : public RendererComponent {
public:
    TextMesh();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    int fontSize = 32;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    // Multiplies the material's colour.
    Color color = Color::White();

    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        // Local box of the text's lines (ascent to descent), zero size for empty text.
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    Layout LayOut() const;

    Bounds bounds() const override;
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::string text_;
};

}  // namespace engine
