/*
 * Checks that the seeded random source repeats its sequence and keeps its draws within bounds. The
 * generator's state is shared by its static calls, so a test seeds first and then draws. Ranges
 * are sampled thousands of times, while the exact top of the float range, too rare to wait for, is
 * reached through one chosen seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

// Reseeds the shared generator and takes 1200 draws, four kinds in turn, so a change in how one
// kind uses the state shows in the values after it. A double holds every int and float exactly,
// which lets callers compare with plain equality.
std::vector<double> Draws(uint64_t seed) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 300; ++i) {
        out.push_back(Random::Range(0, 100));
        out.push_back(Random::Inclusive(-5, 5));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    const auto a = Draws(42);
    const auto b = Draws(42);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Draws(43));
    // The Draws(43) call just above was the last to seed.
    EXPECT_EQ(Random::seed(), 43u);
    // Reseeding restarts the sequence.
    Random::InitState(42);
    const uint32_t first = Random::NextU32();
    Random::InitState(42);
    EXPECT_EQ(Random::NextU32(), first);
}

// Over many draws every range stays in its bounds and reaches both ends where it has them.
TEST(RandomTest, RangesStayInBounds) {
    Random::InitState(7);
    struct IntCase {
        const char* what;
        int lo;
        int hi;
        bool inclusive;
        int expectedMin;
        int expectedMax;
    };
    const IntCase ints[] = {
        {"exclusive", 0, 10, false, 0, 9},   {"inclusive", 0, 10, true, 0, 10},
        {"negative", -3, 2, false, -3, 1},   {"single", 5, 6, false, 5, 5},
        {"empty", 5, 5, false, 5, 5},        {"reversed", 9, 1, false, 9, 9},
        {"inclusive one", 4, 4, true, 4, 4},
    };
    // With at most 11 possible values, 20000 draws make missing an end practically impossible, so
    // the extremes are compared exactly. An empty or reversed range must yield lo: 9 to 1 gives 9.
    for (const IntCase& c : ints) {
        int seenMin = INT_MAX;
        int seenMax = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int v = c.inclusive ? Random::Inclusive(c.lo, c.hi) : Random::Range(c.lo, c.hi);
            seenMin = std::min(seenMin, v);
            seenMax = std::max(seenMax, v);
        }
        EXPECT_EQ(seenMin, c.expectedMin) << c.what;
        EXPECT_EQ(seenMax, c.expectedMax) << c.what;
    }
    for (int i = 0; i < 20000; ++i) {
        // The width here is 2^32 - 1, which overflows an int if computed as a plain hi - lo.
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    }

    struct FloatCase {
        float lo;
        float hi;
    };
    const FloatCase floats[] = {
        {0.0f, 1.0f}, {0.1f, 0.3f}, {-76.29667f, 91.11259f}, {91.11259f, -76.29667f},
        {2.5f, 2.5f}, {-1e6f, 1e6f}};
    for (const FloatCase& c : floats) {
        const float lo = std::min(c.lo, c.hi);
        const float hi = std::max(c.lo, c.hi);
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
            ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
        }
    }
    std::set<int> buckets;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Values below 1 fall in buckets 0 to 9 and exactly 1 in an eleventh, hence at least 10.
        buckets.insert(static_cast<int>(v * 10.0f));
    }
    EXPECT_GE(buckets.size(), 10u) << "value() spreads over [0, 1]";
}

// The top of value() is 1 exactly; lo + (hi - lo) * 1 rounds past hi for many float pairs, and
// the draw must still stay inside. Seed 9485320 makes 1 the first value drawn.
TEST(RandomTest, FloatRangeHoldsItsEndsExactly) {
    constexpr uint64_t kTopSeed = 9485320;
    Random::InitState(kTopSeed);
    // The checks below mean nothing unless this seed yields 1, so stop here if it does not. Each
    // draw advances the state, so each check seeds again.
    ASSERT_EQ(Random::value(), 1.0f);
    const float a = 91.11259460449219f;
    const float b = -76.29666900634766f;
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::Range(a, b), b);
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::Range(b, a), a);
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
}

}  // namespace
