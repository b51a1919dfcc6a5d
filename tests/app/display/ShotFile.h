/*
 * Reads a PNG file into plain RGBA bytes and measures its colours. ReadShot walks the chunks,
 * takes the size from IHDR, inflates the joined IDAT data and strips each row's filter byte; Shot
 * then serves the pixels as channels from 0 to 1, singly or as a share of a rectangle.
 */
#pragma once

// The screenshots the game writes, read back for the window tests' pixel checks.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
    float Max() const { return std::max({r, g, b}); }
    float Min() const { return std::min({r, g, b}); }
};

// A screenshot as the game writes it: 8-bit RGBA, unfiltered rows, top row first.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
    // Share of the pixels of a rectangle that pass a test.
    double Share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                hits += test(At(x, y)) ? 1 : 0;
            }
        }
        return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
    }
};

// PNG numbers are big-endian: the bytes 0, 0, 5, 0 give 1280.
inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// Rows are appended to shot.rgba, so pass in a fresh Shot.
inline bool ReadShot(const std::filesystem::path& path, Shot& shot) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    if (png.size() < 8 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') {
        return false;
    }
    std::vector<uint8_t> idat;
    // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and
    // a 4-byte checksum, hence the step of 12 + length.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") {
            shot.width = static_cast<int>(U32(png, at + 8));
            shot.height = static_cast<int>(U32(png, at + 12));
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and can only be inflated once joined.
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    // One filter byte precedes the pixels: 5121 bytes for a row of 1280.
    const size_t row = 1 + static_cast<size_t>(shot.width) * 4;
    std::vector<uint8_t> raw(row * shot.height);
    // Goes in as the buffer's capacity and comes back as the bytes written, so too little data
    // fails the comparison.
    uLongf size = raw.size();
    if (shot.width <= 0 || uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK ||
        size != raw.size()) {
        return false;
    }
    for (int y = 0; y < shot.height; ++y) {
        // Filter 0 means the bytes are stored as they are; other filters would need undoing first.
        if (raw[y * row] != 0) {
            return false;
        }
        shot.rgba.insert(shot.rgba.end(), raw.begin() + static_cast<long>(y * row + 1),
                         raw.begin() + static_cast<long>((y + 1) * row));
    }
    return true;
}

}  // namespace
