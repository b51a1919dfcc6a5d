#pragma once

#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; malformed bytes each become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// True when every byte belongs to a well-formed sequence (no overlong forms, surrogates or
// values past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace engine
