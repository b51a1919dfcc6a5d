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
};
