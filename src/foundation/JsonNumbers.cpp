/*
 * Takes numbers out of parsed JSON, testing type and range before each conversion and throwing
 * Malformed at the first failed test. Int and Vec3 only add bounds or indexing, so the rules
 * themselves sit in Whole and Float.
 */
#include "foundation/JsonNumbers.h"

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

float JsonNumbers::Float(const nlohmann::json& value) {
    if (!value.is_number()) {
        throw Malformed("a value is not a number");
    }
    const auto number = value.get<double>();
    // The finite test is there for NaN, for which the size comparison alone would be false and let
    // it through.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw Malformed("a number is beyond a float's range");
    }
    return static_cast<float>(number);
}

int64_t JsonNumbers::Whole(const nlohmann::json& value, int64_t low, int64_t high,
                           const char* what) {
    // fail always throws, so the code after a failed check is not reached.
    const auto fail = [what](const char* why) { throw Malformed(std::string(what) + why); };
    if (!value.is_number()) {
        fail(" is not a number");
    }
    if (value.is_number_unsigned()) {
        // Nothing is in a range that ends below zero (a vertex index with no vertices).
        const auto number = value.get<uint64_t>();
        // The order matters: high is known not to be negative before it is cast to unsigned, where
        // -1 would become the largest value, and number is known to fit before it is cast back.
        if (high < 0 || number > static_cast<uint64_t>(high) ||
            static_cast<int64_t>(number) < low) {
            fail(" is out of range");
        }
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < low || number > high) {
            fail(" is out of range");
        }
        return number;
    }
    const auto number = value.get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high))) {
        fail(" is out of range");
    }
    // 3.0 is accepted as 3, while 3.5 is refused.
    if (std::trunc(number) != number) {
        fail(" is not a whole number");
    }
    return static_cast<int64_t>(number);
}

int JsonNumbers::Int(const nlohmann::json& value, const char* what) {
    return static_cast<int>(
        Whole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), what));
}

glm::vec3 JsonNumbers::Vec3(const nlohmann::json& array, size_t offset) {
    return {Float(array[offset]), Float(array[offset + 1]), Float(array[offset + 2])};
}
