#pragma once

// Appends number lists to a string used as a builder, in the compact text encodings of the saved
// profile and statistics: digits run together ("0312"), bools as "1"/"0", or numbers joined by a
// separator ("3.0.12"). Helper::ParseStringToIntArray reads them back.

#include <charconv>
#include <concepts>
#include <ranges>
#include <string>

class StringBuilderExtensions {
public:
    // Integers: every element's decimal text, nothing in between.
    // Bools: one character per element, '1' for true and '0' for false.
    template <std::ranges::input_range R>
    requires std::integral<std::ranges::range_value_t<R>>
    static void AppendCollection(std::string& builder, const R& collection) {
        for (const auto value : collection) {
            if constexpr (std::same_as<std::ranges::range_value_t<R>, bool>) {
                builder.push_back(value ? '1' : '0');
            } else {
                AppendNumber(builder, value);
            }
        }
    }

    // Every element's decimal text with separator between them; nothing for an empty
    // collection.
    template <std::ranges::input_range R>
    requires std::integral<std::ranges::range_value_t<R>> &&
        (!std::same_as<std::ranges::range_value_t<R>, bool>)static void AppendCollection(
            std::string& builder, const R& collection, char separator) {
        bool first = true;
        for (const auto value : collection) {
            if (!first) {
                builder.push_back(separator);
            }
            first = false;
            AppendNumber(builder, value);
        }
    }

    // Removes the last character (a whole UTF-8 sequence), if there is one.
    static void RemoveLast(std::string& builder);

private:
    template <std::integral T>
    static void AppendNumber(std::string& builder, T value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value);
        builder.append(digits, result.ptr);
    }
};
