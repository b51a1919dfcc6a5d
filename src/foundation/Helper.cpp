/*
 * Turns text into integers in two ways: one reads each character as a digit and rejects nothing,
 * the other cuts at a delimiter and parses each piece strictly. A bad piece throws out of the
 * whole call, so a caller gets the full list or none of it.
 */
#include "foundation/Helper.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int ParseInt(std::string_view piece) {
    std::string_view s = piece;
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    // from_chars takes a leading '-' but not '+'.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
        // The test of s[1] keeps "+-5" an error; without it the plus would go and -5 would be
        // read.
        s.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "12x" is refused
    // only because end falls short.
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) {
        throw std::invalid_argument("not an integer: \"" + std::string(piece) + "\"");
    }
    return value;
}

}  // namespace

std::vector<int> Helper::ParseStringToIntArray(std::string_view text) {
    std::vector<int> values;
    values.reserve(text.size());
    for (const char c : text) {
        values.push_back(static_cast<unsigned char>(c) - '0');
    }
    return values;
}

std::vector<int> Helper::ParseStringToIntArray(std::string_view text, char delimiter) {
    std::vector<int> values;
    if (text.empty()) {
        return values;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            values.push_back(ParseInt(text.substr(start)));
            return values;
        }
        values.push_back(ParseInt(text.substr(start, end - start)));
        // A trailing delimiter leaves start at text.size(), so the last piece is empty and throws.
        start = end + 1;
    }
}
