#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// RGBA8 pixels, row 0 at the bottom (the screen's and GL's convention).
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Four bytes per pixel, width * 4 bytes per row, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // Coordinates outside the image read as clear and are ignored when written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
