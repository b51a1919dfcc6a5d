#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Value noise for generated pictures and shapes: the same numbers for the same inputs on
// every machine (integer hashing, no global state). Periodic variants tile over a period
// of whole lattice cells, so textures made from them repeat without a seam.
class Noise {
public:
    // 0..1 from integer coordinates and a seed.
    static float Hash(int x, int y, uint32_t seed) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }

    // Smooth noise 0..1 at (x, y) in lattice units, repeating every `period` cells (0: never).
    static float Value(float x, float y, uint32_t seed, int period = 0) {
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        int x0 = static_cast<int>(fx);
        int y0 = static_cast<int>(fy);
        int x1 = x0 + 1;
        int y1 = y0 + 1;
        if (period > 0) {
            x0 = Wrap(x0, period);
            y0 = Wrap(y0, period);
            x1 = Wrap(x1, period);
            y1 = Wrap(y1, period);
        }
        const float tx = Smooth(x - fx);
        const float ty = Smooth(y - fy);
        const float a = Hash(x0, y0, seed);
        const float b = Hash(x1, y0, seed);
        const float c = Hash(x0, y1, seed);
        const float d = Hash(x1, y1, seed);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

    // Octaves of Value, each twice as fine and half as strong; 0..1.
    static float Fractal(float x, float y, uint32_t seed, int octaves, int period = 0) {
        float sum = 0.0f;
        float weight = 0.5f;
        float total = 0.0f;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * Value(x, y, seed + static_cast<uint32_t>(i) * 101u, period);
            total += weight;
            x *= 2.0f;
            y *= 2.0f;
            period *= 2;
            weight *= 0.5f;
        }
        return sum / total;
    }

private:
    static int Wrap(int v, int period) { return ((v % period) + period) % period; }
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
};

}  // namespace engine
