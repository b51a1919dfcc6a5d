#pragma once

// The four screen shapes the layouts are tuned for, by long side over short side.
enum class ScreenRatio {
    Ratio43 = 0,
    Ratio32 = 1,
    Ratio1610 = 2,
    Ratio169 = 3,
    RatioUnset = 4,
};
