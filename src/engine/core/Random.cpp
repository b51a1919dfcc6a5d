#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (0x14057b7ef767814fULL << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

// Unbiased draw in [0, bound) by rejection of the short top range.
uint32_t Random::Bounded(uint32_t bound) {
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t r = NextU32();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Bounded(span));
}

int Random::Inclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    if (span > 0xffffffffULL) {
        return static_cast<int>(static_cast<int64_t>(minInclusive) + NextU32());
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            Bounded(static_cast<uint32_t>(span)));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(NextU32() >> 8u) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float drawn = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding of the product and sum can land a hair outside the bounds (0.1 + 0.2 * 1 reads
    // above 0.3f); callers index and compare with these bounds, so hold them exactly.
    return std::clamp(drawn, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace engine
