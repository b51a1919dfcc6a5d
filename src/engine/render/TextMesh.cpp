/*
 * Turns UTF-8 text into glyph pen positions and an enclosing box. LayOut splits and measures the
 * text in ems, places the block by its anchor and each line by its alignment, then scales
 * everything by characterSize. Nothing is cached: bounds lays the text out again on each call,
 * while CollectDrawItems only queues an item that points back at this object.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

// Without a font, the ascent of 0.8 and descent of 0.2 add up to the line height of 1.0, so lines
// at spacing 1 touch without overlapping.
struct Metrics {
    Font* font;
    float Advance(char32_t cp) const {
        if (font != nullptr) {
            return font->Advance(cp);
        }
        return cp < 0x1100 ? 0.5f : 1.0f;
    }
    float ascent() const { return font != nullptr ? font->ascent() : 0.8f; }
    float descent() const { return font != nullptr ? font->descent() : 0.2f; }
    float lineHeight() const { return font != nullptr ? font->lineHeight() : 1.0f; }
};

}  // namespace

TextMesh::TextMesh() {
    SetSharedMaterial(std::make_shared<Material>("Text", "Text"));
}

TextMesh::Layout TextMesh::LayOut() const {
    const Metrics m{Font::Default()};
    const std::u32string cps = DecodeUtf8(text_);
    Layout out;
    if (cps.empty()) {
        return out;
    }
    // Split into lines, measuring each.
    struct Line {
        std::u32string chars;
        float width = 0.0f;
    };
    // Starting with one line means a trailing '\n' leaves an empty last line that still adds
    // height: "a\n" is two lines.
    std::vector<Line> lines(1);
    for (char32_t cp : cps) {
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        // Dropped without a glyph or width, so "\r\n" breaks a line just as '\n' does.
        if (cp == U'\r') {
            continue;
        }
        lines.back().chars.push_back(cp);
        lines.back().width += m.Advance(cp);
    }
    float blockWidth = 0.0f;
    for (const Line& l : lines) {
        blockWidth = std::max(blockWidth, l.width);
    }
    const float step = m.lineHeight() * lineSpacing;
    // The first line needs only ascent and descent, each further one a step: three lines without a
    // font are 1.0 + 2 * 1.0 = 3.0 high.
    const float blockHeight =
        m.ascent() + m.descent() + step * static_cast<float>(lines.size() - 1);

    const int a = static_cast<int>(anchor);
    // Relies on TextAnchor being declared row by row, three to a row: MiddleRight is 5, so column
    // 2 and row 1. Reordering the enum breaks this.
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float left = column == 0 ? 0.0f : (column == 1 ? -blockWidth * 0.5f : -blockWidth);
    const float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = left;
        // Alignment moves a line inside the block, whose place the anchor has already fixed, so
        // the widest line never shifts.
        if (alignment == TextAlignment::Center) {
            x += (blockWidth - line.width) * 0.5f;
        } else if (alignment == TextAlignment::Right) {
            x += blockWidth - line.width;
        }
        const float baseline = top - m.ascent() - step * static_cast<float>(i);
        for (char32_t cp : line.chars) {
            out.glyphs.push_back({cp, x * characterSize, baseline * characterSize});
            x += m.Advance(cp);
        }
    }
    out.min = glm::vec2(left, top - blockHeight) * characterSize;
    out.max = glm::vec2(left + blockWidth, top) * characterSize;
    return out;
}

Bounds TextMesh::bounds() const {
    const Layout layout = LayOut();
    Bounds local;
    local.SetMinMax(glm::vec3(layout.min, 0.0f), glm::vec3(layout.max, 0.0f));
    return local.Transformed(transform().localToWorldMatrix());
}

void TextMesh::CollectDrawItems(const Camera& /*camera*/, std::vector<DrawItem>& out) {
    if (text_.empty()) {
        return;
    }
    DrawItem item = BaseDrawItem(0);
    item.kind = DrawKind::Text;
    // A plain pointer, so this object must outlive the use of the queued item.
    item.text = this;
    item.tint = color;
    item.localToWorld = transform().localToWorldMatrix();
    out.push_back(item);
}

}  // namespace engine
