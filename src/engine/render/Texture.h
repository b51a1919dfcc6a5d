#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// A picture for materials and sprites. The pixels live on the CPU; a backend uploads them
// when it first draws the texture and again after Apply. A texture made from a painter is
// painted when its pixels are first asked for, so one that nothing draws (a race without a
// window) costs neither the painting nor the memory.
class Texture {
public:
    using Painter = std::function<Image()>;

    Texture(int width, int height, std::string name = "Texture");
    explicit Texture(Image image, std::string name = "Texture");
    // Painted on first use; paint gives a width x height image.
    Texture(int width, int height, Painter paint, std::string name);

    const std::string& name() const { return name_; }
    int width() const { return paint_ ? width_ : image_.width(); }
    int height() const { return paint_ ? height_ : image_.height(); }
    // Whether the pixels exist yet (false until a painted texture is first read).
    bool painted() const { return !paint_; }
    const Image& image() const;
    // Write through here, then call Apply so backends re-upload.
    Image& image();
    void Apply() { ++version_; }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // Unique per texture for the process; version changes with every Apply.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // A 1 x 1 white texture, the stand-in where a material has none.
    static std::shared_ptr<Texture> White();

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable Image image_;
    mutable Painter paint_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
