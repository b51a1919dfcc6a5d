#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph rendered at a pixel size: an 8-bit coverage bitmap, rows top first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen position on the baseline to the bitmap's left edge and top edge, pixels.
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.0f;  // pixels
    std::vector<uint8_t> coverage;
};

// A TrueType / OpenType font through FreeType. Metrics are in ems (multiples of the size).
class Font {
public:
    // Opens the file (face 0 of a collection); throws std::runtime_error if it cannot.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // positive, below the baseline
    float lineHeight() const { return lineHeight_; }
    float Advance(char32_t codepoint);
    bool HasGlyph(char32_t codepoint) const;
    GlyphBitmap Rasterize(char32_t codepoint, int pixelSize);

    // Where the game's font is: $CS_FONT if set, else what fontconfig matches for a CJK face,
    // else the known install paths of the Debian CJK fonts. Empty when none exists.
    static std::filesystem::path FindFontFile();
    // The font text is laid out with once loaded; none until LoadDefault.
    static Font* Default();
    // Loads the found font as the default (once). Throws std::runtime_error naming the
    // places searched and the package to install when no font is found.
    static Font& LoadDefault();

private:
    struct Face;
    std::filesystem::path file_;
    std::unique_ptr<Face> face_;
    float ascent_ = 0.8f;
    float descent_ = 0.2f;
    float lineHeight_ = 1.0f;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace engine
