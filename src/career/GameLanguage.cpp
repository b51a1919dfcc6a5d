/*
 * Turns a language code into a GameLanguage by comparing a lowercased copy, so "EN" matches while
 * "en-US" and an empty code give none.
 */
#include "career/GameLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace career {

std::optional<GameLanguage> ParseGameLanguage(std::string_view code) {
    std::string lower(code);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "zh") {
        return GameLanguage::Chinese;
    }
    if (lower == "en") {
        return GameLanguage::English;
    }
    return std::nullopt;
}

}  // namespace career
