#pragma once

#include "engine/render/Image.h"

namespace app {

// Screenshots made smaller for the README and the docs.
class ImageScaling {
public:
    // The image scaled down to `width` pixels (the height in proportion), each pixel the average
    // of the pixels under it; an image no wider than that, or a width of 0, stays as it is.
    static engine::Image ScaledToWidth(const engine::Image& image, int width);
};

}  // namespace app
