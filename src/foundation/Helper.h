#pragma once

// Reads back the number-list encodings written by StringBuilderExtensions.

#include <string_view>
#include <vector>

class Helper {
public:
    // One integer per character: its code minus the code of '0' ("0312" gives 0, 3, 1, 2).
    // Other characters give other numbers, not an error; bytes count as unsigned.
    static std::vector<int> ParseStringToIntArray(std::string_view text);

    // Splits text at every delimiter and parses each piece as a decimal integer (optional sign,
    // surrounding spaces allowed). An empty text gives an empty array, the inverse of appending
    // an empty collection. Throws std::invalid_argument for a piece that is not a number or does
    // not fit an int (an empty piece included); the profile and statistics loaders catch it and
    // fall back to their defaults.
    static std::vector<int> ParseStringToIntArray(std::string_view text, char delimiter);
};
