/*
 * Finds a font file for CJK text, opens it with FreeType and turns codepoints into advances and
 * coverage bitmaps. LoadDefault must have run before Default returns a font; it takes the path
 * from FindFontFile and keeps the font in one process-wide slot. Advance and Rasterize share one
 * FreeType face, whose current size and glyph slot are overwritten by each load, so both set their
 * own size first and their calls must not overlap between threads.
 */
#include "engine/render/Font.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// Advances are measured at this size and kept in ems.
constexpr int kMetricPixels = 64;

const std::array<const char*, 4> kKnownFontPaths = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// Runs fc-match and takes its output as a path; the format prints no newline, so nothing needs
// trimming. An empty result means the tool gave nothing, or its answer is not a file or does not
// look like a CJK face by name, and FindFontFile goes on to the fixed paths.
std::filesystem::path FontconfigMatch() {
    // fontconfig is asked through its command-line tool so it stays an optional helper.
    FILE* pipe = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn' 2>/dev/null", "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string out;
    std::array<char, 512> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    std::error_code ec;
    // fc-match always answers something; only a CJK-capable face is any use here.
    if (out.empty() || !std::filesystem::is_regular_file(out, ec) ||
        (out.find("wqy") == std::string::npos && out.find("CJK") == std::string::npos &&
         out.find("Fallback") == std::string::npos)) {
        return {};
    }
    return out;
}

std::unique_ptr<Font>& DefaultSlot() {
    static std::unique_ptr<Font> font;
    return font;
}

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        // The face belongs to the library and must go first, because closing the library frees its
        // faces as well.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// If a step throws, ~Font does not run, but the face_ member is already built, so its destructor
// closes whatever was opened.
Font::Font(const std::filesystem::path& file) : file_(file), face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library) != 0) {
        throw std::runtime_error("font: FreeType failed to start");
    }
    if (FT_New_Face(face_->library, file.c_str(), 0, &face_->face) != 0) {
        throw std::runtime_error("font: cannot open " + file.string());
    }
    FT_Face f = face_->face;
    // Font units become ems: with 1000 units per em, a descender of -200 gives a descent_ of 0.2.
    // The fallback avoids a division by zero for faces that report no units.
    const float units = static_cast<float>(f->units_per_EM > 0 ? f->units_per_EM : 1000);
    ascent_ = static_cast<float>(f->ascender) / units;
    descent_ = -static_cast<float>(f->descender) / units;
    lineHeight_ = static_cast<float>(f->height) / units;
    if (lineHeight_ <= 0.0f) {
        lineHeight_ = ascent_ + descent_;
    }
}

Font::~Font() = default;

float Font::Advance(char32_t codepoint) {
    if (auto it = advances_.find(codepoint); it != advances_.end()) {
        return it->second;
    }
    FT_Face f = face_->face;
    float advance = 0.5f;
    if (FT_Set_Pixel_Sizes(f, 0, kMetricPixels) == 0 &&
        FT_Load_Char(f, codepoint, FT_LOAD_DEFAULT) == 0) {
        // FreeType gives the advance in 1/64 pixel: 2048 is 32 pixels, which at 64 pixels per em
        // is 0.5 em.
        advance = static_cast<float>(f->glyph->advance.x) / 64.0f / kMetricPixels;
    }
    // A failed load is remembered too, with the half-em default.
    advances_.emplace(codepoint, advance);
    return advance;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(face_->face, codepoint) != 0;
}

GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize) {
    GlyphBitmap out;
    FT_Face f = face_->face;
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize < 1 ? 1 : pixelSize)) != 0 ||
        FT_Load_Char(f, codepoint, FT_LOAD_RENDER) != 0) {
        return out;
    }
    const FT_GlyphSlot g = f->glyph;
    out.width = static_cast<int>(g->bitmap.width);
    out.height = static_cast<int>(g->bitmap.rows);
    out.bearingX = g->bitmap_left;
    out.bearingY = g->bitmap_top;
    out.advance = static_cast<float>(g->advance.x) / 64.0f;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // Copied row by row, since FreeType's pitch can differ from the width while coverage is packed
    // tight.
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row =
            g->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * g->bitmap.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

std::filesystem::path Font::FindFontFile() {
    std::error_code ec;
    if (const char* env = std::getenv("CS_FONT"); env != nullptr && *env != '\0') {
        // An explicit setting that points nowhere is an error, not a reason to guess.
        return std::filesystem::is_regular_file(env, ec) ? std::filesystem::path(env)
                                                         : std::filesystem::path();
    }
    if (auto matched = FontconfigMatch(); !matched.empty()) {
        return matched;
    }
    for (const char* path : kKnownFontPaths) {
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return {};
}

Font* Font::Default() {
    return DefaultSlot().get();
}

Font& Font::LoadDefault() {
    auto& slot = DefaultSlot();
    if (slot) {
        return *slot;
    }
    const std::filesystem::path file = FindFontFile();
    if (file.empty()) {
        // Read again just to word the message: FindFontFile returns the same empty path for a bad
        // setting and for a failed search.
        const char* env = std::getenv("CS_FONT");
        std::string message = "no CJK font found: ";
        if (env != nullptr && *env != '\0') {
            message += "CS_FONT=" + std::string(env) + " is not a readable file";
        } else {
            message +=
                "set CS_FONT to a font file, or install the Debian package fonts-wqy-microhei "
                "(looked in fontconfig and";
            for (const char* path : kKnownFontPaths) {
                message += std::string(" ") + path;
            }
            message += ")";
        }
        throw std::runtime_error(message);
    }
    // If the constructor throws, the slot stays empty and a later call tries again.
    slot = std::make_unique<Font>(file);
    return *slot;
}

}  // namespace engine
