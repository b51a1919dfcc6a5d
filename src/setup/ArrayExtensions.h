#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace setup {

class ArrayExtensions {
public:
    // Swaps each element i (from the last down to 1) with one drawn from 0..i-1, never itself:
    // every element leaves its place and the result is a single cycle.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& array) {
        for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
            int j = engine::Random::Inclusive(0, i - 1);
            std::swap(array[i], array[j]);
        }
        return array;
    }

    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>& array) {
        if (array.empty()) {
            return std::nullopt;
        }
        return array[engine::Random::Inclusive(0, static_cast<int>(array.size()) - 1)];
    }
};

}  // namespace setup
