#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "services/rater/ConditionOperator.h"
#include "services/rater/ICondition.h"

namespace rater {

// A comparison of the game's current value with a configured target (T is bool or int).
// c is -1, 0 or +1 as the game value is below, equal to or above the target (false < true);
// the operator turns c into the answer. A condition whose target is missing (no such key in
// the configuration, or a value of another type) or that has no game getter is not satisfied.
template <class T>
requires std::same_as<T, bool> || std::same_as<T, int>
class Condition final : public ICondition {
public:
    using TargetGetter = std::function<std::optional<T>()>;
    using GameGetter = std::function<T()>;

    Condition(TargetGetter target, GameGetter game, ConditionOperator op)
        : targetValueGetter(std::move(target)), gameValueGetter(std::move(game)) {
        SetComparisonOperator(op);
    }

    bool IsSatisfied() const override {
        const std::optional<T> target = targetValueGetter ? targetValueGetter() : std::nullopt;
        if (!target || !gameValueGetter) {
            return false;
        }
        const T game = gameValueGetter();
        return evaluator_((game > *target) - (game < *target));
    }

    std::string GetDebugString() const override {
        const std::optional<T> target = targetValueGetter ? targetValueGetter() : std::nullopt;
        const std::string game = gameValueGetter ? Text(gameValueGetter()) : "null";
        return game + " [" + std::string(ConditionOperatorName(op_)) + "] " +
               (target ? Text(*target) : "null") + " = " + (IsSatisfied() ? "true" : "false");
    }

    ConditionOperator ComparisonOperator() const { return op_; }
    void SetComparisonOperator(ConditionOperator op) {
        op_ = op;
        evaluator_ = Evaluator(op);
    }

    TargetGetter targetValueGetter;
    GameGetter gameValueGetter;

private:
    static std::string Text(T value) {
        if constexpr (std::same_as<T, bool>) {
            return value ? "true" : "false";
        } else {
            return std::to_string(value);
        }
    }

    static bool (*Evaluator(ConditionOperator op))(int) {
        switch (op) {
            case ConditionOperator::Equal:
                return [](int c) { return c == 0; };
            case ConditionOperator::NotEqual:
                return [](int c) { return c != 0; };
            case ConditionOperator::LessThan:
                return [](int c) { return c == -1; };
            case ConditionOperator::LEqualThan:
                return [](int c) { return c <= 0; };
            case ConditionOperator::GreaterThan:
                return [](int c) { return c == 1; };
            case ConditionOperator::GEqualThan:
                break;
        }
        return [](int c) { return c >= 0; };
    }

    ConditionOperator op_ = ConditionOperator::GEqualThan;
    bool (*evaluator_)(int) = nullptr;
};

}  // namespace rater
