/*
 * Shrinks an image by averaging, for each new pixel, the block of source pixels it covers.
 */
#include "app/ImageScaling.h"

#include <algorithm>

namespace app {

engine::Image ImageScaling::ScaledToWidth(const engine::Image& image, int width) {
    if (width <= 0 || width >= image.width()) {
        return image;
    }
    // Multiplies before dividing to keep the proportion in whole numbers; a very flat image still
    // gets one row.
    const int height = std::max(1, image.height() * width / image.width());
    const double sx = static_cast<double>(image.width()) / width;
    const double sy = static_cast<double>(image.height()) / height;
    engine::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // Each block ends where the next begins, so no source pixel is skipped or counted twice.
        // From 5 rows to 2 the step is 2.5, giving rows 0-1 and 2-4. The maximum keeps a block
        // from being empty.
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float a = 0.0f;
            for (int yy = y0; yy < y1; ++yy) {
                for (int xx = x0; xx < x1; ++xx) {
                    const engine::Color c = image.GetPixel(xx, yy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            }
            const float n = static_cast<float>((x1 - x0) * (y1 - y0));
            out.SetPixel(x, y, engine::Color(r / n, g / n, b / n, a / n));
        }
    }
    return out;
}

}  // namespace app
