/*
 * Packs glyphs left to right along shelves stacked down one page. Get returns a cached entry, or
 * rasterizes, places and copies the glyph and raises version_ to mark the pixels as changed. A
 * page with no room left is wiped together with its entries.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
// Leaves an empty pixel right of and below a glyph, so filtered sampling does not pick up its
// neighbour.
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(Font& font, int size)
    : font_(font), size_(size), pixels_(static_cast<size_t>(size) * size, 0) {}

void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, size_ / 4);
    // The size is clamped first, so on a 512 page requests for 128 and 200 share one key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second;
    }
    GlyphBitmap glyph = font_.Rasterize(codepoint, pixelSize);
    const int w = glyph.width + kPadding;
    const int h = glyph.height + kPadding;
    if (shelfX_ + w > size_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Tested after the wrap, which may just have moved shelfY_ down; the reset also ends
    // references returned by earlier calls.
    if (shelfY_ + h > size_) {
        Reset();
    }
    Entry entry;
    entry.x = shelfX_;
    entry.y = shelfY_;
    for (int row = 0; row < glyph.height; ++row) {
        std::copy_n(glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width,
                    glyph.width,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(shelfY_ + row) * size_ + shelfX_);
    }
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    glyph.coverage.clear();
    entry.metrics = std::move(glyph);
    ++version_;
    return entries_.emplace(key, std::move(entry)).first->second;
}

}  // namespace engine
