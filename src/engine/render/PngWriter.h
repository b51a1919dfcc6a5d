#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Encodes an image as an 8-bit RGBA PNG (top row first in the file, as PNG requires).
std::vector<uint8_t> EncodePng(const Image& image);
// false when the file cannot be written completely.
bool WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine
