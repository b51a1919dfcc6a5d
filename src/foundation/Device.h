#pragma once

#include "foundation/ScreenRatio.h"

// Questions about the device asked all over the game: the screen's shape class, its raw aspect
// ratio, whether a network is reachable, whether the hardware can afford extra effects.
// The screen answers are computed on first use and then kept, so a later resize changes them
// only through RefreshAspectRatio. Main thread only.
class Device {
public:
    static ScreenRatio ScreenAspect();
    // Long side over short side, 1 or more.
    static float ScreenAspectRaw();
    // Width over height as the screen is held (below 1 in portrait).
    static float UIRange();
    // Recomputes the three screen values. A screen without a size yet (a side of 0 pixels)
    // leaves them unset, so the next use tries again instead of keeping a division by zero.
    static void RefreshAspectRatio();

    static bool IsConnected();
    // False on the two oldest phone generations the game knows of.
    static bool IsHardwareDecent();

    // Back to the unset values of a fresh process (test fixtures).
    static void Reset();

private:
    static void EnsureComputed();

    static inline ScreenRatio screenAspect = ScreenRatio::RatioUnset;
    static inline float screenAspectRaw = 0.0f;
    static inline float uiRange = 0.0f;
};
