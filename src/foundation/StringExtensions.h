#pragma once

#include <string>
#include <string_view>

class StringExtensions {
public:
    // If text has more than length characters, its first length - 3 characters and "...";
    // otherwise text itself. Characters are UTF-8 code points (names are often Chinese), never
    // split. A length below 3 leaves just "..." for a text that is too long.
    static std::string ShortenTo(std::string_view text, int length);
    // Equal when ASCII letters are compared without regard to case (names typed by hand).
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    // Text read from a file made well-formed UTF-8: each maximal piece of a broken sequence
    // (a stray continuation byte, a cut-off character, an overlong form, a surrogate) becomes
    // U+FFFD, the way decoders show it. Well-formed text comes back unchanged.
    static std::string RepairUtf8(std::string_view text);
};
