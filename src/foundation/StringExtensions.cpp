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

}  // namespace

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
        if (StartsCharacter(text[cut]) && seen++ == keep) {
            break;
        }
    }
    std::string shortened(text.substr(0, cut));
    shortened += "...";
    return shortened;
}

bool StringExtensions::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}
