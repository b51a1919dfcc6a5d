#pragma once

namespace engine {

// The drawable surface in pixels. The window keeps it current; headless runs keep the
// size they were given (1280 x 720 unless a test sets another).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

    // Sizes below 1 pixel are raised to 1.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 96.0f; }
    // Back to the headless defaults.
    static void Reset();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
