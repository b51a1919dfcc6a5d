#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// A picture for materials and sprites. The pixels live on the CPU; a backend uploads them
// when it first draws the texture and again after Apply.
class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    explicit Texture(Image image, std::string name = "Texture");

    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    // Write through here, then call Apply so backends re-upload.
    Image& image() { return image_; }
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
    Image image_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
