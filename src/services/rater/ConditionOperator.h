#pragma once

#include <string_view>

namespace rater {

// How a condition compares the game's value with the configured one.
enum class ConditionOperator {
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,
    LEqualThan = 3,
    GreaterThan = 4,
    GEqualThan = 5,
};

// The enumerator's name, for diagnostics.
constexpr std::string_view ConditionOperatorName(ConditionOperator op) {
    switch (op) {
        case ConditionOperator::Equal:
            return "Equal";
        case ConditionOperator::NotEqual:
            return "NotEqual";
        case ConditionOperator::LessThan:
            return "LessThan";
        case ConditionOperator::LEqualThan:
            return "LEqualThan";
        case ConditionOperator::GreaterThan:
            return "GreaterThan";
        case ConditionOperator::GEqualThan:
            return "GEqualThan";
    }
    return "?";
}

}  // namespace rater
