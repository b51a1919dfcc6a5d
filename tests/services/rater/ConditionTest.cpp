/*
 * Checks how a Condition compares a value supplied by the game with a target, for six operators
 * and for both int and bool. The parameterized test builds each condition from two callbacks, the
 * target first and the game value second, then changes the captured variable between calls, so it
 * also requires IsSatisfied to read the game value afresh. The other test covers a change of
 * operator on an existing condition, the debug text, and a condition that has no game callback.
 */
#include "services/rater/Condition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/NamedCases.h"

namespace {

using rater::Condition;
using rater::ConditionOperator;

struct OperatorCase {
    const char* name;
    ConditionOperator op;
    // Satisfied with the game value below, equal to and above the target.
    bool below, equal, above;
};

class ConditionOperatorTest : public testing::TestWithParam<OperatorCase> {};

TEST_P(ConditionOperatorTest, ComparesTheGameValueWithTheTarget) {
    const OperatorCase& c = GetParam();
    int game = 0;
    Condition<int> number([] { return std::optional<int>(5); }, [&] { return game; }, c.op);
    game = 4;
    EXPECT_EQ(number.IsSatisfied(), c.below);
    game = 5;
    EXPECT_EQ(number.IsSatisfied(), c.equal);
    game = 6;
    EXPECT_EQ(number.IsSatisfied(), c.above);

    // false < true
    bool flag = false;
    // With true as the target nothing lies above it, so false stands for the below case, true for
    // the equal case, and c.above is not used.
    Condition<bool> truth([] { return std::optional<bool>(true); }, [&] { return flag; }, c.op);
    EXPECT_EQ(truth.IsSatisfied(), c.below);
    flag = true;
    EXPECT_EQ(truth.IsSatisfied(), c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ConditionOperatorTest,
    testing::Values(OperatorCase{"Equal", ConditionOperator::Equal, false, true, false},
                    OperatorCase{"NotEqual", ConditionOperator::NotEqual, true, false, true},
                    OperatorCase{"LessThan", ConditionOperator::LessThan, true, false, false},
                    OperatorCase{"LEqualThan", ConditionOperator::LEqualThan, true, true, false},
                    OperatorCase{"GreaterThan", ConditionOperator::GreaterThan, false, false, true},
                    OperatorCase{"GEqualThan", ConditionOperator::GEqualThan, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConditionTest, ChangingTheOperatorRebuildsTheEvaluatorAndTheDebugTextFollows) {
    Condition<int> sessions([] { return std::optional<int>(5); }, [] { return 4; },
                            ConditionOperator::GEqualThan);
    EXPECT_EQ(sessions.GetDebugString(), "4 [GEqualThan] 5 = false");
    // 4 >= 5 is false and 4 < 5 is true, so the changed result shows that the new operator takes
    // part in the evaluation and not just in the text.
    sessions.SetComparisonOperator(ConditionOperator::LessThan);
    EXPECT_EQ(sessions.ComparisonOperator(), ConditionOperator::LessThan);
    EXPECT_EQ(sessions.GetDebugString(), "4 [LessThan] 5 = true");

    // Any number other than 5 would satisfy NotEqual, so the false result shows that a missing
    // game value is not treated as merely different from the target.
    Condition<int> noGame([] { return std::optional<int>(5); }, nullptr,
                          ConditionOperator::NotEqual);
    EXPECT_FALSE(noGame.IsSatisfied());
    EXPECT_EQ(noGame.GetDebugString(), "null [NotEqual] 5 = false");
}

}  // namespace
