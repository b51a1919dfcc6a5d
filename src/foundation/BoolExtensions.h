#pragma once

class BoolExtensions {
public:
    // 1 for true, 0 for false.
    static constexpr int ToBit(bool value) { return value ? 1 : 0; }
};
