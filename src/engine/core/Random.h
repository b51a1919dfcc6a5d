#pragma once

#include <cstdint>

namespace engine {

// The game's one random generator (PCG32). Every draw of the game goes through it, so a run
// seeded with the same value makes the same choices on every machine: the integer and float
// mappings are our own, not the standard library's implementation-defined distributions.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [minInclusive, maxInclusive].
    static int Inclusive(int minInclusive, int maxInclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint32_t NextU32();

private:
    static uint32_t Bounded(uint32_t bound);

    static inline uint64_t seed_ = 0;
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine
