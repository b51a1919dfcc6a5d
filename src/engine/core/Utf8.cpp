/*
 * Turns UTF-8 bytes into code points and checks whether text is well formed. Both public functions
 * walk the text from the start and leave the judgement of each sequence to one shared decoder, so
 * they agree on what is malformed. On a bad sequence, decoding substitutes a marker and goes on,
 * while checking stops.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Decodes the sequence that starts at text[i] into cp; its length in bytes, or 0 when the
// bytes there are malformed.
size_t DecodeOne(std::string_view text, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t length = 0;
    // Smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
    // rejected.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    }
    // The size test comes before the loop, so a sequence cut off by the end is never read past it.
    bool ok = length > 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        ok = (b & 0xC0) == 0x80;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    ok = ok && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    return ok ? length : 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t length = DecodeOne(text, i, cp);
        if (length > 0) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so valid text after a broken lead survives: E2 41 gives U+FFFD,
            // then 'A'.
            ++i;
        }
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t length = DecodeOne(text, i, cp);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace engine
