/*
 * Shortens, compares and repairs text held as UTF-8 bytes. Shortening finds character borders by
 * looking for bytes that are not continuation bytes, so it relies on well-formed text to count
 * correctly. Comparison folds only the letters A to Z, and repair swaps each malformed stretch for
 * a replacement character.
 */
#include "foundation/StringExtensions.h"

#include <algorithm>
#include <cstddef>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every byte that is not a continuation byte (10xxxxxx) starts a character.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

// The three dots count towards length: for 10, seven characters are kept. Below 3 nothing is kept
// and the dots alone are returned, which is then longer than length.
std::string StringExtensions::ShortenTo(std::string_view text, int length) {
    const auto characters = std::count_if(text.begin(), text.end(), StartsCharacter);
    if (characters <= length) {
        return std::string(text);
    }
    // Cut in front of the (keep + 1)-th character.
    const int keep = std::max(length - 3, 0);
    int seen = 0;
    std::size_t cut = 0;
    for (; cut < text.size(); ++cut) {
        // The short circuit keeps seen from advancing on continuation bytes.
        if (StartsCharacter(text[cut]) && seen++ == keep) {
            break;
        }
    }
    std::string shortened(text.substr(0, cut));
    shortened += "...";
    return shortened;
}

bool StringExtensions::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes b to be at least as long as a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::string StringExtensions::RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    // The loop header does not advance i; each path through the body does so itself.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length a lead byte announces and the range its second byte must lie in (the
        // range rules out overlong forms, surrogates and code points beyond U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // Still 0 for a stray continuation byte and for C0, C1 and F5 to FF, which cannot start a
        // sequence; each such byte gets its own replacement.
        if (length == 0) {
            repaired += kReplacement;
            ++i;
            continue;
        }
        std::size_t good = 1;
        while (good < length && i + good < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + good]);
            if (next < (good == 1 ? low : 0x80) || next > (good == 1 ? high : 0xBF)) {
                break;
            }
            ++good;
        }
        if (good == length) {
            repaired += text.substr(i, length);
        } else {
            repaired += kReplacement;
        }
        // Only the accepted bytes are skipped, so the byte that broke a sequence is read again as
        // a lead: E2 82 41 gives one replacement and then "A". As good starts at 1, the loop
        // always moves on.
        i += good;
    }
    return repaired;
}
