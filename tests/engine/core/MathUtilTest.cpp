/*
 * Pins the results of the engine's scalar, angle, vector and quaternion helpers, with angles in
 * degrees. Most checks are tables: a case struct holds inputs and expected values, PrintTo names
 * the case in failure output, and a parameterized test runs once per row. VecNear, SameRotation
 * and AnglesMatch do the tolerant comparisons for vectors, rotations and Euler triples. Euler
 * angles are hard to compare near pitch 90, so those tests rebuild the rotation and compare that
 * instead. Much of the coverage is for edge input: zero vectors, parallel directions, wraparound
 * and factors outside 0 to 1.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace math = engine::math;

namespace {

std::string Str(glm::vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Prints w first, the same order as the glm::quat(1, 0, 0, 0) constructor calls below.
std::string Str(glm::quat q) {
    std::ostringstream out;
    out << "quat(w=" << q.w << ", x=" << q.x << ", y=" << q.y << ", z=" << q.z << ")";
    return out.str();
}

testing::AssertionResult VecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    // The tolerance is an absolute distance, not relative to length. A NaN component makes this
    // comparison false, so it ends as a failure rather than slipping through.
    if (glm::length(actual - expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got " << Str(actual) << ", expected " << Str(expected);
}

// Same rotation: q and -q both count. The distance between unit quaternions is about half the
// angle between the rotations in radians. Independent of math::Angle so it can check it.
testing::AssertionResult SameRotation(glm::quat actual, glm::quat expected,
                                      float tolerance = 1e-5f) {
    // Normalizing first means length is not judged here; tests that care about unit length check
    // it separately.
    const glm::quat a = glm::normalize(actual);
    const glm::quat e = glm::normalize(expected);
    // Taking the smaller of the two distances accepts either sign. The default tolerance of 1e-5
    // allows about 2e-5 radians between the rotations, or roughly 0.001 degrees.
    const float distance = std::min(glm::length(a - e), glm::length(a + e));
    if (distance <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got " << Str(actual) << ", expected " << Str(expected)
                                       << " (distance " << distance << ")";
}

// Angles compared on the circle, so 0 and 360 are equal.
testing::AssertionResult AnglesMatch(glm::vec3 actual, glm::vec3 expected, float toleranceDeg) {
    for (int i = 0; i < 3; ++i) {
        // The signed shortest difference makes 359.9995 and 0 only 0.0005 degrees apart. It relies
        // on DeltaAngle, which the scalar table checks by itself.
        if (std::fabs(math::DeltaAngle(actual[i], expected[i])) > toleranceDeg) {
            return testing::AssertionFailure()
                   << "got " << Str(actual) << ", expected " << Str(expected);
        }
    }
    return testing::AssertionSuccess();
}

// As the case names below use them, X is right, Y is up and Z is forward.
constexpr glm::vec3 kX{1, 0, 0};
constexpr glm::vec3 kY{0, 1, 0};
constexpr glm::vec3 kZ{0, 0, 1};

// ---------------------------------------------------------------- scalar helpers

struct ScalarCase {
    const char* name;
    // One signature for all the helpers lets a single table drive them. Those that take fewer
    // arguments ignore the rest, which the rows fill with 0.
    float (*fn)(float, float, float);
    float a, b, c;
    float expected;
};

// GoogleTest finds PrintTo by argument type and uses it to show a failing row as, for example,
// Repeat(725, 360, 0) instead of raw bytes.
void PrintTo(const ScalarCase& c, std::ostream* os) {
    *os << c.name << "(" << c.a << ", " << c.b << ", " << c.c << ")";
}

// These wrappers give each helper the table's signature. They also settle overloads: Lerp,
// MoveTowards and Clamp are called with other types further down, and float arguments here pick
// the float version. Repeat wraps into [0, length), so -725 with length 360 gives -725 + 1080 =
// 355.
float RepeatFn(float t, float length, float) {
    return math::Repeat(t, length);
}
// The value runs up to the length and back down, so 1.25 with length 1 reads 0.75. Negative input
// mirrors, and -0.25 reads 0.25.
float PingPongFn(float t, float length, float) {
    return math::PingPong(t, length);
}
// The shortest signed turn from a to b: 10 to 350 is 340 the long way round, so the result is -20.
float DeltaAngleFn(float a, float b, float) {
    return math::DeltaAngle(a, b);
}
// Moves along the shortest arc with t limited to 0..1. From 350 to 20 the arc is 30, and a quarter
// of it gives 357.5.
float LerpAngleFn(float a, float b, float t) {
    return math::LerpAngle(a, b, t);
}
float MoveTowardsFn(float a, float b, float d) {
    return math::MoveTowards(a, b, d);
}
// Steps along the shortest arc and stops at the target: 350 towards 10 by 5 gives 355, while by 30
// it gives 10, not 20.
float MoveTowardsAngleFn(float a, float b, float d) {
    return math::MoveTowardsAngle(a, b, d);
}
float LerpFn(float a, float b, float t) {
    return math::Lerp(a, b, t);
}
float LerpUnclampedFn(float a, float b, float t) {
    return math::LerpUnclamped(a, b, t);
}
// For ends 10 and 0 the value 2.5 gives (2.5 - 10) / (0 - 10) = 0.75, so reversed ends work. Equal
// ends would divide by zero and are expected to give 0.
float InverseLerpFn(float a, float b, float v) {
    return math::InverseLerp(a, b, v);
}
float SmoothStepFn(float a, float b, float t) {
    return math::SmoothStep(a, b, t);
}
float ClampFn(float v, float lo, float hi) {
    return math::Clamp(v, lo, hi);
}
float Clamp01Fn(float v, float, float) {
    return math::Clamp01(v);
}
// Zero counts as positive, including -0.0, so callers get 1 or -1 for these inputs and no 0.
float SignFn(float f, float, float) {
    return math::Sign(f);
}

class ScalarTest : public testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarTest, GivesExpectedValue) {
    const ScalarCase& c = GetParam();
    EXPECT_NEAR(c.fn(c.a, c.b, c.c), c.expected, 1e-4f);
}

// Rows come in groups per helper: ordinary values first, then wraparound, reversed ends or factors
// outside 0 to 1 where they apply.
INSTANTIATE_TEST_SUITE_P(
    MathUtil, ScalarTest,
    testing::Values(
        ScalarCase{"Repeat", RepeatFn, 725, 360, 0, 5},
        ScalarCase{"Repeat", RepeatFn, -1, 360, 0, 359},
        ScalarCase{"Repeat", RepeatFn, -360, 360, 0, 0},
        ScalarCase{"Repeat", RepeatFn, -725, 360, 0, 355},
        ScalarCase{"Repeat", RepeatFn, -0.25f, 1, 0, 0.75f},
        ScalarCase{"PingPong", PingPongFn, 0.5f, 1, 0, 0.5f},
        ScalarCase{"PingPong", PingPongFn, 1.25f, 1, 0, 0.75f},
        ScalarCase{"PingPong", PingPongFn, 2.25f, 1, 0, 0.25f},
        ScalarCase{"PingPong", PingPongFn, -0.25f, 1, 0, 0.25f},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 10, 350, 0, -20},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 350, 10, 0, 20},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 0, 190, 0, -170},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 720, 5, 0, 5},
        ScalarCase{"DeltaAngle", DeltaAngleFn, -30, 30, 0, 60},
        // Exactly opposite lands on +180, never -180.
        ScalarCase{"DeltaAngle", DeltaAngleFn, 0, 180, 0, 180},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 180, 0, 0, 180},
        ScalarCase{"DeltaAngle", DeltaAngleFn, 0, -180, 0, 180},
        ScalarCase{"LerpAngle", LerpAngleFn, 10, 350, 0.5f, 0},
        ScalarCase{"LerpAngle", LerpAngleFn, 350, 20, 0.25f, 357.5f},
        ScalarCase{"LerpAngle", LerpAngleFn, 0, 90, 2, 90},
        ScalarCase{"LerpAngle", LerpAngleFn, 0, 90, -1, 0},
        ScalarCase{"MoveTowards", MoveTowardsFn, 0, 10, 3, 3},
        ScalarCase{"MoveTowards", MoveTowardsFn, 10, 0, 3, 7},
        ScalarCase{"MoveTowards", MoveTowardsFn, 0, 10, 30, 10},
        ScalarCase{"MoveTowardsAngle", MoveTowardsAngleFn, 350, 10, 5, 355},
        ScalarCase{"MoveTowardsAngle", MoveTowardsAngleFn, 10, 350, 5, 5},
        ScalarCase{"MoveTowardsAngle", MoveTowardsAngleFn, 350, 10, 30, 10},
        ScalarCase{"Lerp", LerpFn, 0, 10, 0.25f, 2.5f}, ScalarCase{"Lerp", LerpFn, 0, 10, 2, 10},
        ScalarCase{"Lerp", LerpFn, 0, 10, -1, 0},
        ScalarCase{"LerpUnclamped", LerpUnclampedFn, 0, 10, 2, 20},
        ScalarCase{"LerpUnclamped", LerpUnclampedFn, 0, 10, -1, -10},
        ScalarCase{"InverseLerp", InverseLerpFn, 0, 10, 5, 0.5f},
        ScalarCase{"InverseLerp", InverseLerpFn, 10, 0, 2.5f, 0.75f},
        ScalarCase{"InverseLerp", InverseLerpFn, 0, 10, -5, 0},
        ScalarCase{"InverseLerp", InverseLerpFn, 0, 10, 15, 1},
        ScalarCase{"InverseLerp", InverseLerpFn, 5, 5, 5, 0},
        ScalarCase{"SmoothStep", SmoothStepFn, 0, 10, 0.5f, 5},
        ScalarCase{"SmoothStep", SmoothStepFn, 0, 10, 0.25f, 1.5625f},
        ScalarCase{"SmoothStep", SmoothStepFn, 0, 10, -1, 0},
        ScalarCase{"SmoothStep", SmoothStepFn, 0, 10, 3, 10},
        ScalarCase{"Clamp", ClampFn, -2, -1, 1, -1}, ScalarCase{"Clamp", ClampFn, 2, -1, 1, 1},
        ScalarCase{"Clamp", ClampFn, 0.5f, -1, 1, 0.5f},
        ScalarCase{"Clamp01", Clamp01Fn, 1.5f, 0, 0, 1},
        ScalarCase{"Clamp01", Clamp01Fn, -0.5f, 0, 0, 0}, ScalarCase{"Sign", SignFn, 0, 0, 0, 1},
        ScalarCase{"Sign", SignFn, -0.0f, 0, 0, 1}, ScalarCase{"Sign", SignFn, -3, 0, 0, -1}));

TEST(MathUtilTest, IntClampKeepsIntegers) {
    EXPECT_EQ(math::Clamp(7, 0, 5), 5);
    EXPECT_EQ(math::Clamp(-7, 0, 5), 0);
    EXPECT_EQ(math::Clamp(3, 0, 5), 3);
}

TEST(MathUtilTest, LerpAngleAcrossZeroTakesTheShortArc) {
    // 350 -> 10 passes through 0 (reported as 360), never through 180.
    const float mid = math::LerpAngle(350, 10, 0.5f);
    EXPECT_NEAR(math::Repeat(mid, 360), 0.0f, 1e-4f) << mid;
    // The check above folds full turns away; this one allows only 0 or 360 themselves, so a result
    // such as 720 would fail.
    EXPECT_TRUE(std::fabs(mid - 360.0f) < 1e-4f || std::fabs(mid) < 1e-4f) << mid;
}

TEST(MathUtilTest, RepeatStaysBelowLengthForTinyNegatives) {
    // -1e-7 + 360 rounds to 360 in float; the result must still be in [0, 360).
    for (const float t : {-1e-7f, -1e-30f, -0.0f, 720.0f, -720.0f}) {
        // The inputs 720 and -720 are exact multiples, where the wrapped value must be the lower
        // end of the range and not the length itself.
        const float r = math::Repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
    }
}

TEST(MathUtilTest, ApproximatelyIsRelativeForLargeAndAbsoluteNearZero) {
    // In float this sum rounds to the next value above 1, so the two arguments really differ.
    EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(math::Approximately(0.0f, 1e-7f));
    // Floats near one million are 0.0625 apart, so 0.5 is eight steps away and still counts as
    // equal, while the 8.0 further down does not. A fixed small tolerance would reject both.
    EXPECT_TRUE(math::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(math::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(math::Approximately(0.0f, 1e-4f));
    EXPECT_FALSE(math::Approximately(1e6f, 1e6f + 8.0f));
}

// ---------------------------------------------------------------- vector helpers

TEST(MathUtilTest, VectorLerpAndMoveTowardsDoNotOvershoot) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{10, 0, 0};
    EXPECT_TRUE(VecNear(math::Lerp(a, b, 0.25f), {2.5f, 0, 0}));
    EXPECT_TRUE(VecNear(math::Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(VecNear(math::MoveTowards(a, b, 3.0f), {3, 0, 0}));
    EXPECT_TRUE(VecNear(math::MoveTowards(a, b, 30.0f), b));
    // Start and target coincide, so the direction has zero length; dividing by it would give NaN,
    // which VecNear rejects.
    EXPECT_TRUE(VecNear(math::MoveTowards(b, b, 1.0f), b));
    // The way to go is (0, 3, 4), of length 5, so a step of 2.5 covers half of it on every axis.
    EXPECT_TRUE(VecNear(math::MoveTowards({1, 1, 1}, {1, 4, 5}, 2.5f), {1, 2.5f, 3}));
}

TEST(MathUtilTest, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5 and the limit 2.5, so the vector is halved and keeps its direction.
    EXPECT_TRUE(VecNear(math::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(VecNear(math::ClampMagnitude({3, 4, 0}, 10.0f), {3, 4, 0}));
    EXPECT_TRUE(VecNear(math::ClampMagnitude({0, 0, 0}, 1.0f), {0, 0, 0}));
}

TEST(MathUtilTest, ProjectOnPlaneRemovesTheNormalPartForAnyNormalLength) {
    // The dot product is 4 and the squared normal length is also 4, so exactly (0, 2, 0) is
    // removed. Without dividing by that squared length, 8 would come off y.
    EXPECT_TRUE(VecNear(math::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_TRUE(VecNear(math::ProjectOnPlane({1, 2, 3}, {0, 0, -0.5f}), {1, 2, 0}));
    // A zero normal defines no plane, so the vector is expected back unchanged.
    EXPECT_TRUE(VecNear(math::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));
}

struct VectorAngleCase {
    // The axis matters only for the signed angle, where it decides which direction of turn is
    // positive.
    glm::vec3 from, to, axis;
    float unsignedDeg;
    float signedDeg;
};

void PrintTo(const VectorAngleCase& c, std::ostream* os) {
    *os << Str(c.from) << " -> " << Str(c.to) << " about " << Str(c.axis);
}

class VectorAngleTest : public testing::TestWithParam<VectorAngleCase> {};

TEST_P(VectorAngleTest, UnsignedAndSigned) {
    const VectorAngleCase& c = GetParam();
    // The tolerance must stay well below 0.0057, the smallest nonzero angle in the table, or a
    // result of 0 would pass there.
    EXPECT_NEAR(math::Angle(c.from, c.to), c.unsignedDeg, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(c.from, c.to, c.axis), c.signedDeg, 1e-4f);
}

// Swapping the two vectors or negating the axis flips the sign, as the first three rows show.
// Length has no effect, exactly opposite vectors give +180, and a zero vector gives 0. The last
// row is atan(1e-4) in degrees.
INSTANTIATE_TEST_SUITE_P(
    MathUtil, VectorAngleTest,
    testing::Values(
        // Forward to right is a positive turn about up, like a positive yaw.
        VectorAngleCase{kZ, kX, kY, 90, 90}, VectorAngleCase{kX, kZ, kY, 90, -90},
        VectorAngleCase{kZ, kX, -kY, 90, -90}, VectorAngleCase{kZ, {1, 0, 1}, kY, 45, 45},
        VectorAngleCase{{0, 0, 5}, {0, 0, 0.1f}, kY, 0, 0}, VectorAngleCase{kZ, -kZ, kY, 180, 180},
        VectorAngleCase{{0, 0, 0}, kX, kY, 0, 0}, VectorAngleCase{kX, {0, 0, 0}, kY, 0, 0},
        // Small angles stay precise (acos of the dot would read 0 here).
        VectorAngleCase{kX, {1, 1e-4f, 0}, kZ, 0.0057295779f, 0.0057295779f}));

// ---------------------------------------------------------------- rotations

struct AxisCase {
    const char* what;
    // Pitch, yaw and roll in degrees, stored as x, y and z.
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.what;
}

class EulerAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(EulerAxisTest, MapsAxisAsExpected) {
    const AxisCase& c = GetParam();
    // The two lines cover both forms of Euler, one vector or three floats, and require Rotate to
    // agree with the quaternion product.
    EXPECT_TRUE(VecNear(math::Rotate(math::Euler(c.euler), c.input), c.expected));
    EXPECT_TRUE(VecNear(math::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected));
}

// In the last row roll leaves forward alone, pitch 30 lowers it to y = -0.5 with 0.866 left level,
// and yaw 60 splits that into x = 0.75 and z = 0.433.
INSTANTIATE_TEST_SUITE_P(
    MathUtil, EulerAxisTest,
    testing::Values(AxisCase{"yaw 90 turns forward to right", {0, 90, 0}, kZ, kX},
                    AxisCase{"yaw -90 turns forward to left", {0, -90, 0}, kZ, -kX},
                    AxisCase{"yaw 90 turns right to back", {0, 90, 0}, kX, -kZ},
                    AxisCase{"pitch 90 puts the nose down", {90, 0, 0}, kZ, -kY},
                    AxisCase{"pitch 90 tips up forward", {90, 0, 0}, kY, kZ},
                    AxisCase{"roll 90 turns right to up", {0, 0, 90}, kX, kY},
                    AxisCase{"roll 90 turns up to left", {0, 0, 90}, kY, -kX},
                    // Order: roll, then pitch, then yaw. Each of these gives another answer in any
                    // other order.
                    AxisCase{"pitch before yaw", {90, 90, 0}, kZ, -kY},
                    AxisCase{"roll before yaw", {0, 90, 90}, kX, kY},
                    AxisCase{"roll before pitch", {90, 0, 90}, kX, kZ},
                    AxisCase{"all three",
                             {30, 60, 45},
                             kZ,
                             {std::sin(glm::radians(60.0f)) * std::cos(glm::radians(30.0f)),
                              -std::sin(glm::radians(30.0f)),
                              std::cos(glm::radians(60.0f)) * std::cos(glm::radians(30.0f))}}));

TEST(MathUtilTest, EulerRoundTripsOverAGridAwayFromThePoles) {
    const std::vector<float> pitches = {-80, -60, -37, -15, 0, 15, 37, 60, 80};
    // Pitch stops at 80 either way because at 90 yaw and roll merge and can't be read back
    // separately.
    for (const float x : pitches) {
        for (float y = -180; y < 360; y += 27) {
            for (float z = -180; z < 360; z += 33) {
                const glm::vec3 back = math::EulerAngles(math::Euler(x, y, z));
                for (int i = 0; i < 3; ++i) {
                    // Read-back angles must lie in [0, 360) although many inputs are negative, so
                    // a pitch of -80 comes back as 280. ASSERT ends the test at the first bad
                    // combination instead of reporting thousands.
                    ASSERT_GE(back[i], 0.0f);
                    ASSERT_LT(back[i], 360.0f);
                }
                ASSERT_TRUE(AnglesMatch(back, {x, y, z}, 2e-3f)) << "from " << Str({x, y, z});
            }
        }
    }
}

struct PoleCase {
    glm::vec3 euler;
    // The triple expected on reading back, with all the remaining turn in yaw and roll at 0. For
    // {90, 30, 40} that is 30 - 40 = -10, or 350; for {270, 30, 40} it is 30 + 40 = 70.
    glm::vec3 expectedAngles;
};

void PrintTo(const PoleCase& c, std::ostream* os) {
    *os << Str(c.euler);
}

class EulerPoleTest : public testing::TestWithParam<PoleCase> {};

TEST_P(EulerPoleTest, ReadsBackTheSameRotationWithZeroRoll) {
    const PoleCase& c = GetParam();
    const glm::quat q = math::Euler(c.euler);
    const glm::vec3 back = math::EulerAngles(q);
    // Two checks are needed: the first shows that no rotation was lost, the second fixes which of
    // the many equivalent triples is returned.
    EXPECT_TRUE(SameRotation(math::Euler(back), q));
    EXPECT_TRUE(AnglesMatch(back, c.expectedAngles, 1e-3f));
}

// At pitch +90 yaw and roll act about the same axis with opposite signs (yaw - roll counts),
// at -90 with the same sign (yaw + roll counts).
INSTANTIATE_TEST_SUITE_P(MathUtil, EulerPoleTest,
                         testing::Values(PoleCase{{90, 0, 0}, {90, 0, 0}},
                                         PoleCase{{90, 30, 0}, {90, 30, 0}},
                                         PoleCase{{90, 30, 40}, {90, 350, 0}},
                                         PoleCase{{-90, 0, 0}, {270, 0, 0}},
                                         PoleCase{{270, 30, 40}, {270, 70, 0}},
                                         PoleCase{{-90, 200, 10}, {270, 210, 0}}));

TEST(MathUtilTest, EulerAnglesNearThePoleStillRebuildTheRotation) {
    for (const float x : {89.99f, 89.999f, 89.9999f, -89.99f, -89.9999f}) {
        for (float y = 0; y < 360; y += 45) {
            for (float z = 0; z < 360; z += 45) {
                const glm::quat q = math::Euler(x, y, z);
                // Only the rebuilt rotation is compared. This close to the pole yaw and roll
                // nearly cancel or add up, so tiny rounding can shift both a lot while the
                // rotation barely changes.
                ASSERT_TRUE(SameRotation(math::Euler(math::EulerAngles(q)), q))
                    << "from " << Str({x, y, z});
            }
        }
    }
}

TEST(MathUtilTest, AngleAxisUsesAnyAxisLengthAndIgnoresAZeroAxis) {
    EXPECT_TRUE(SameRotation(math::AngleAxis(90, {0, 5, 0}), math::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(math::AngleAxis(-30, {2, 0, 0}), math::Euler(-30, 0, 0)));
    // With w first, this quaternion is the identity: a zero axis means no turn, whatever the
    // angle.
    EXPECT_TRUE(SameRotation(math::AngleAxis(45, {0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

struct LookCase {
    // Neither vector has to be unit length, and up may lean along forward as long as the two
    // aren't parallel; the parallel and zero cases have their own table below.
    glm::vec3 forward, up;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "forward " << Str(c.forward) << " up " << Str(c.up);
}

class LookRotationTest : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, ForwardLandsOnForwardAndUpLeansTowardsUp) {
    const LookCase& c = GetParam();
    const glm::quat q = math::LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    const glm::vec3 f = glm::normalize(c.forward);
    EXPECT_TRUE(VecNear(q * kZ, f));
    // The new up is the given up with its forward part removed.
    const glm::vec3 expectedUp = glm::normalize(math::ProjectOnPlane(c.up, f));
    // For forward Z and up (1, 1, 0) nothing is removed, so the new up is (0.707, 0.707, 0), a
    // roll. Checking forward alone would miss a wrong roll.
    EXPECT_TRUE(VecNear(q * kY, expectedUp));
}

INSTANTIATE_TEST_SUITE_P(MathUtil, LookRotationTest,
                         testing::Values(LookCase{kZ, kY}, LookCase{kX, kY}, LookCase{-kZ, kY},
                                         LookCase{{3, 0, 4}, kY}, LookCase{{1, 1, 1}, kY},
                                         LookCase{{0, -2, 5}, {0, 3, 0}}, LookCase{kZ, {1, 1, 0}},
                                         LookCase{{1, 0, 0}, {0, 1, 1}}));

TEST(MathUtilTest, LookRotationRoundTripsTheRotationItWasReadFrom) {
    for (float x = -80; x <= 80; x += 20) {
        for (float y = 0; y < 360; y += 30) {
            for (float z = 0; z < 360; z += 45) {
                const glm::quat q = math::Euler(x, y, z);
                // The rotated Z and Y axes are already perpendicular, so they fix the rotation
                // completely and the roll must come back too.
                ASSERT_TRUE(SameRotation(math::LookRotation(q * kZ, q * kY), q))
                    << "from " << Str({x, y, z});
            }
        }
    }
}

struct LookSpecialCase {
    const char* what;
    glm::vec3 forward, up;
    // The inputs here don't determine a full rotation, apart from the plain yaw row, so this
    // records which fallback is chosen.
    glm::quat expected;
};

void PrintTo(const LookSpecialCase& c, std::ostream* os) {
    *os << c.what;
}

class LookRotationSpecialTest : public testing::TestWithParam<LookSpecialCase> {};

TEST_P(LookRotationSpecialTest, GivesAValidRotation) {
    const LookSpecialCase& c = GetParam();
    const glm::quat q = math::LookRotation(c.forward, c.up);
    EXPECT_TRUE(SameRotation(q, c.expected));
}

// A zero forward gives the identity, and a zero up acts like the usual Y up. When forward is
// parallel to up, the result is plain pitch or yaw without added roll: down is pitch 90, and
// backwards along Z is yaw 180.
INSTANTIATE_TEST_SUITE_P(
    MathUtil, LookRotationSpecialTest,
    testing::Values(LookSpecialCase{"zero forward", {0, 0, 0}, kY, glm::quat(1, 0, 0, 0)},
                    LookSpecialCase{"looking down is pitch 90", -kY, kY, math::Euler(90, 0, 0)},
                    LookSpecialCase{
                        "looking up is pitch -90", {0, 7, 0}, kY, math::Euler(-90, 0, 0)},
                    LookSpecialCase{"zero up", kX, {0, 0, 0}, math::Euler(0, 90, 0)},
                    LookSpecialCase{"backwards along up", -kZ, kZ, math::Euler(0, 180, 0)},
                    LookSpecialCase{"plain yaw", kX, kY, math::Euler(0, 90, 0)}));

TEST(MathUtilTest, SlerpTakesTheShorterPathAndClampsT) {
    const glm::quat a = math::Euler(0, 350, 0);
    const glm::quat b = math::Euler(0, 10, 0);
    // Yaw 350 to 10 is a 20 degree arc through 0, so halfway is the identity; the long way round
    // would give yaw 180. Since b and -b have opposite dot products with a, one of these two
    // checks needs a sign flip, whichever sign Euler returns.
    EXPECT_TRUE(SameRotation(math::Slerp(a, b, 0.5f), glm::quat(1, 0, 0, 0)));
    // -b is the same rotation on the other half of the sphere.
    EXPECT_TRUE(SameRotation(math::Slerp(a, -b, 0.5f), glm::quat(1, 0, 0, 0)));
    // A quarter of the 20 degree arc is 5, which leads from 350 to 355.
    EXPECT_TRUE(SameRotation(math::Slerp(a, b, 0.25f), math::Euler(0, 355, 0)));
    EXPECT_TRUE(SameRotation(math::Slerp(a, b, 5.0f), b));
    EXPECT_TRUE(SameRotation(math::Slerp(a, b, -5.0f), a));
    EXPECT_NEAR(glm::length(math::Slerp(a, math::Euler(0, 10.001f, 0), 0.5f)), 1.0f, 1e-6f);
}

TEST(MathUtilTest, QuaternionAngleIsTheRelativeTurn) {
    const glm::quat id(1, 0, 0, 0);
    EXPECT_NEAR(math::Angle(id, math::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Euler(0, 350, 0), math::Euler(0, 10, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(id, math::Euler(0, 180, 0)), 180.0f, 1e-3f);
    // Negating a quaternion keeps its rotation, so the angle must be 0 and not 360.
    EXPECT_NEAR(math::Angle(id, -id), 0.0f, 1e-6f);
    // The shared pitch cancels and leaves a turn of 0.01 degrees. The cosine of half that angle
    // rounds to 1 in float, so an arccosine of the dot product would read 0 and miss the
    // tolerance.
    EXPECT_NEAR(
        math::Angle(math::Euler(30, 0, 0), math::Euler(30, 0, 0) * math::Euler(0, 0, 0.01f)), 0.01f,
        1e-4f);
}

TEST(MathUtilTest, RotateTowardsStepsByAtMostTheDelta) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = math::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(math::RotateTowards(from, to, 30), math::Euler(0, 30, 0)));
    // The step of 200 exceeds the 90 degrees left, so the result stops at the target.
    EXPECT_TRUE(SameRotation(math::RotateTowards(from, to, 200), to));
    // A negative step counts as no step; it doesn't turn away from the target.
    EXPECT_TRUE(SameRotation(math::RotateTowards(from, to, -10), from));
    // Nothing is left to turn, so a step fraction of 5 over 0 has to be avoided.
    EXPECT_TRUE(SameRotation(math::RotateTowards(to, to, 5), to));
}

}  // namespace
