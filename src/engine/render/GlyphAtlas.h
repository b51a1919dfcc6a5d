#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

// Glyphs of one font packed into a single-channel texture in shelves. Each (code point,
// pixel size) is rendered once; when the page is full it is cleared and refilled as glyphs
// are asked for again.
class GlyphAtlas {
public:
    struct Entry {
        int x = 0;  // top-left corner in the page, pixels
        int y = 0;
        GlyphBitmap metrics;  // coverage dropped once packed
    };

    GlyphAtlas(Font& font, int size);

    int size() const { return size_; }
    // Row 0 is the top of the page.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels change, so the GL copy is refreshed.
    uint64_t version() const { return version_; }
    // Returns the glyph, packing it first if needed. The reference stays valid until the next
    // Get that packs a new glyph.
    const Entry& Get(char32_t codepoint, int pixelSize);

private:
    void Reset();

    Font& font_;
    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Entry> entries_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
