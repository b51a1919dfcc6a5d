/*
 * Compares each easing curve in a table with reference values at five times, and checks that it
 * starts at exactly 0 and ends at exactly 1. The table drives a parameterized test, so each row
 * becomes a test of its own, and a new curve is covered once it has a row.
 */
#include "engine/tween/Ease.h"

#include <array>

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseType;

struct Curve {
    EaseType type;
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Values at t = 0.1, 0.25, 0.5, 0.75, 0.9 from the published formulas.
    std::array<double, 5> values;
};

// Shares its order with Curve::values: entry i there is the expected result at kTimes[i], so the
// two must change together.
constexpr std::array<float, 5> kTimes = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// At t = 0.25, InQuad gives 0.25 squared, 0.0625, and OutQuad mirrors it as 1 - 0.75 squared,
// 0.4375. The Back and Elastic rows leave 0..1 on purpose, such as 1.0876975 for OutBack at 0.5,
// so results must not be clamped, only the time.
const Curve kCurves[] = {
    {EaseType::Linear, "Linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
    {EaseType::InQuad, "InQuad", {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {EaseType::OutQuad, "OutQuad", {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {EaseType::InOutQuad, "InOutQuad", {0.02, 0.125, 0.5, 0.875, 0.98}},
    {EaseType::InCubic, "InCubic", {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {EaseType::OutCubic, "OutCubic", {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {EaseType::InOutCubic, "InOutCubic", {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {EaseType::InQuart, "InQuart", {0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561}},
    {EaseType::OutQuart, "OutQuart", {0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999}},
    {EaseType::InOutQuart, "InOutQuart", {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {EaseType::InQuint, "InQuint", {1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049}},
    {EaseType::OutQuint, "OutQuint", {0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999}},
    {EaseType::InOutQuint, "InOutQuint", {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {EaseType::InSine,
     "InSine",
     {0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535}},
    {EaseType::OutSine,
     "OutSine",
     {0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341}},
    {EaseType::InOutSine, "InOutSine", {0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258}},
    {EaseType::InExpo, "InExpo", {0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5}},
    {EaseType::OutExpo, "OutExpo", {0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875}},
    {EaseType::InOutExpo, "InOutExpo", {0.001953125, 0.015625, 0.5, 0.984375, 0.998046875}},
    {EaseType::InCirc,
     "InCirc",
     {0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106}},
    {EaseType::OutCirc,
     "OutCirc",
     {0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437}},
    {EaseType::InOutCirc, "InOutCirc", {0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949}},
    {EaseType::InBack, "InBack", {-0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202}},
    {EaseType::OutBack, "OutBack", {0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422}},
    {EaseType::InOutBack, "InOutBack", {-0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855}},
    {EaseType::InElastic,
     "InElastic",
     {0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25}},
    {EaseType::OutElastic, "OutElastic", {1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875}},
    {EaseType::InOutElastic,
     "InOutElastic",
     {0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843}},
    {EaseType::InBounce, "InBounce", {0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375}},
    {EaseType::OutBounce, "OutBounce", {0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125}},
    {EaseType::InOutBounce, "InOutBounce", {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

class EaseCurve : public testing::TestWithParam<Curve> {};

TEST_P(EaseCurve, MatchesPublishedFormulaAndLandsExactly) {
    const Curve& c = GetParam();
    for (size_t i = 0; i < kTimes.size(); ++i) {
        // The tolerance absorbs float rounding, as 0.1f and 0.9f are not exactly the decimal times
        // the values were worked out for.
        EXPECT_NEAR(Ease(c.type, kTimes[i]), c.values[i], 2e-6) << "t = " << kTimes[i];
    }
    // Compared exactly, because a tween should not stop just short of its target. Some formulas
    // miss the ends by themselves: InExpo, 2 to the power 10(t - 1), would give about 0.00098 at
    // 0.
    EXPECT_EQ(Ease(c.type, 0.0f), 0.0f);
    EXPECT_EQ(Ease(c.type, 1.0f), 1.0f);
    // Progress outside 0..1 (a rounding overshoot) stays on the end values.
    EXPECT_EQ(Ease(c.type, -0.01f), 0.0f);
    // Unclamped, InQuad would give 1.0201 here.
    EXPECT_EQ(Ease(c.type, 1.01f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Published, EaseCurve, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<Curve>& info) { return info.param.name; });

}  // namespace
