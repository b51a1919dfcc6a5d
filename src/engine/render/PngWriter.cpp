/*
 * Builds a PNG in memory and optionally saves it. EncodePng flips the rows, packs them with zlib
 * and wraps the result in chunks through PutChunk, which relies on PutU32 for the format's byte
 * order. WritePng reports file errors as false, while a compression failure in EncodePng leaves it
 * as an exception.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace engine {

namespace {

// Most significant byte first: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Marks where the CRC's range begins, after the length.
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    const int w = image.width();
    const int h = image.height();
    // Each row: filter byte 0 (none), then the pixels; PNG stores the top row first.
    std::vector<uint8_t> raw;
    // The extra byte per row is the filter byte: a 2 by 2 image needs 2 * (8 + 1) = 18 bytes.
    raw.reserve(static_cast<size_t>(h) * (static_cast<size_t>(w) * 4 + 1));
    const auto& px = image.pixels();
    // The image holds its bottom row first, hence the walk from the last row down.
    for (int y = h - 1; y >= 0; --y) {
        raw.push_back(0);
        const auto row = px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4;
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(w) * 4);
    }
    // An upper limit for the buffer; compress2 replaces it with the size really used, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("PNG: compression failed");
    }
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(w));
    PutU32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
    // Encoding comes before opening, so an exception here leaves an existing file untouched.
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also sees errors from that last
    // write.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace engine
