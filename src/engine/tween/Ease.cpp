/*
 * Maps linear progress to eased progress without keeping any state. Ease settles the two ends
 * itself and hands only values strictly between them to Curve, which picks one closed formula and
 * computes in double. The bounce curves are all built from OutBounce, by mirroring or halving it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// The sines are fed 10 * t times this, so one swing lasts 3 / 10 = 0.3 of the progress.
constexpr double kElastic = 2.0 * kPi / 3.0;
// Used with 20 * t, which makes a swing 4.5 / 20 = 0.225 of the progress.
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Whole powers by multiplication; std::pow costs several times more on these.
constexpr double Pow(double x, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) {
        r *= x;
    }
    return r;
}

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// t in the open interval (0, 1).
double Curve(EaseType type, double t) {
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            // The ease-out forms mirror the ease-in ones as 1 - in(1 - t).
            return 1.0 - (1.0 - t) * (1.0 - t);
        case EaseType::InOutQuad:
            // Two half-size copies that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875.
            return t < 0.5 ? 2.0 * t * t : 1.0 - Pow(-2.0 * t + 2.0, 2) / 2.0;
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic:
            return 1.0 - Pow(1.0 - t, 3);
        case EaseType::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - Pow(-2.0 * t + 2.0, 3) / 2.0;
        case EaseType::InQuart:
            return Pow(t, 4);
        case EaseType::OutQuart:
            return 1.0 - Pow(1.0 - t, 4);
        case EaseType::InOutQuart:
            // The factor is 2^(n - 1) for power n, which makes the first half end at 8 * 0.5^4 =
            // 0.5, where the second starts.
            return t < 0.5 ? 8.0 * Pow(t, 4) : 1.0 - Pow(-2.0 * t + 2.0, 4) / 2.0;
        case EaseType::InQuint:
            return Pow(t, 5);
        case EaseType::OutQuint:
            return 1.0 - Pow(1.0 - t, 5);
        case EaseType::InOutQuint:
            return t < 0.5 ? 16.0 * Pow(t, 5) : 1.0 - Pow(-2.0 * t + 2.0, 5) / 2.0;
        case EaseType::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2.0);
        case EaseType::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case EaseType::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, and not to 0, which is why Ease answers
            // the ends itself.
            return std::exp2(10.0 * t - 10.0);
        case EaseType::OutExpo:
            return 1.0 - std::exp2(-10.0 * t);
        case EaseType::InOutExpo:
            return t < 0.5 ? std::exp2(20.0 * t - 10.0) / 2.0
                           : (2.0 - std::exp2(-20.0 * t + 10.0)) / 2.0;
        case EaseType::InCirc:
            // A quarter circle; t below 1 keeps the value under the root positive.
            return 1.0 - std::sqrt(1.0 - t * t);
        case EaseType::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case EaseType::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - Pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case EaseType::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63, with its lowest value of
            // about -0.1 near t = 0.42.
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case EaseType::OutBack:
            return 1.0 + (kBack + 1.0) * Pow(t - 1.0, 3) + kBack * Pow(t - 1.0, 2);
        case EaseType::InOutBack:
            return t < 0.5 ? Pow(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut) / 2.0
                           : (Pow(2.0 * t - 2.0, 2) *
                                  ((kBackInOut + 1.0) * (2.0 * t - 2.0) + kBackInOut) +
                              2.0) /
                                 2.0;
        case EaseType::InElastic:
            return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElastic);
        case EaseType::OutElastic:
            // The 0.75 offset starts the sine at -pi / 2, so the curve begins at -1 + 1 = 0.
            return std::exp2(-10.0 * t) * std::sin((10.0 * t - 0.75) * kElastic) + 1.0;
        case EaseType::InOutElastic:
            // At t = 0.5 the sine's argument is -1.125 * kElasticInOut = -pi / 2, so both halves
            // give 0.5 there.
            return t < 0.5 ? -(std::exp2(20.0 * t - 10.0) *
                               std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                                 2.0
                           : std::exp2(-20.0 * t + 10.0) *
                                     std::sin((20.0 * t - 11.125) * kElasticInOut) / 2.0 +
                                 1.0;
        case EaseType::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            // The first half plays the bounce backwards and the second forwards; both reach
            // OutBounce(0) = 0 in the middle, giving 0.5.
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that is no named enumerator, which then eases linearly.
    return t;
}

}  // namespace

float Ease(EaseType type, float t) {
    // Several curves only approach their ends (expo, elastic); a tween must land exactly.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which fails each comparison and would otherwise reach
        // Curve.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(Curve(type, static_cast<double>(t)));
}

}  // namespace engine
