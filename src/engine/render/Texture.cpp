/*
 * Holds pixels that are either given at construction or painted on first access, and numbers each
 * texture from a shared atomic counter. Both image() overloads go through the same lazy painting
 * step.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : Texture(Image(width, height, Color::White()), std::move(name)) {}

Texture::Texture(Image image, std::string name)
    : name_(std::move(name)), image_(std::move(image)), id_(NextTextureId()) {}

Texture::Texture(int width, int height, Painter paint, std::string name)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      paint_(std::move(paint)),
      id_(NextTextureId()) {}

const Image& Texture::image() const {
    if (paint_) {
        image_ = paint_();
        // Dropping the painter also switches width() and height() to the image's own size. If
        // painting throws, the painter stays and the next call tries again.
        paint_ = nullptr;
    }
    return image_;
}

Image& Texture::image() {
    // The cast selects the const overload; without it this would call itself forever.
    static_cast<const Texture&>(*this).image();
    return image_;
}

std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, "White");
    return white;
}

}  // namespace engine
