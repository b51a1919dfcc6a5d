/*
 * Encodes a small image and takes the bytes apart again with zlib and a hand-written chunk walk,
 * without using any decoder from the engine. Two marked pixels in opposite corners show that rows
 * are flipped from the image's bottom-up order to the file's top-down order. A second test covers
 * the failure result of WritePng.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/render/PngWriter.h"

namespace {

// Reads a big-endian number, so 00 00 00 0D gives 13. The caller must make sure that at + 3 is
// inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

}  // namespace

// Reads the file back by the format's own rules: signature, chunk CRCs, header fields, and
// the inflated rows (filter byte then pixels, top row first).
TEST(PngWriter, WritesAValidFileWithTheTopRowFirst) {
    // Unequal sides make swapped width and height show up in the header check.
    engine::Image image(3, 2, engine::Color::Black());
    image.SetPixel(0, 0, engine::Color::Red());          // bottom left
    image.SetPixel(2, 1, engine::Color(0, 0, 1, 0.5f));  // top right
    const std::vector<uint8_t> png = engine::EncodePng(image);

    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(png.size(), 8u);
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. An empty chunk such
    // as IEND is exactly that long.
    while (at + 12 <= png.size()) {
        const uint32_t length = U32(png, at);
        // Stops the test before a wrong length can lead the reads below past the end of the
        // buffer.
        ASSERT_LE(at + 12 + length, png.size());
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the span of length + 4.
        const uLong crc = crc32(0, png.data() + at + 4, length + 4);
        EXPECT_EQ(U32(png, at + 8 + length), crc) << type;
        if (type == "IHDR") {
            EXPECT_EQ(U32(png, at + 8), 3u);
            EXPECT_EQ(U32(png, at + 12), 2u);
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        if (type == "IDAT") {
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        }
        types.push_back(type);
        at += 12 + length;
    }
    // Equality means that no stray bytes follow the last chunk.
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Two rows of 13 bytes, a filter byte and three RGBA pixels, make 26.
    std::vector<uint8_t> raw(2 * (1 + 3 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    // Row 0 of the file is the image's top row.
    EXPECT_EQ(raw[0], 0);
    // The pixel at x = 2 starts at 1 + 2 * 4 = 9. Its alpha of 0.5 is 127.5 in bytes and is
    // expected as 128.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 9, raw.begin() + 13),
              (std::vector<uint8_t>{0, 0, 255, 128}));
    EXPECT_EQ(raw[13], 0);
    // The second row begins at 13 with its filter byte, so its first pixel, the image's bottom
    // left, starts at 14.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 14, raw.begin() + 18),
              (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(PngWriter, ReportsAFileThatCannotBeWritten) {
    engine::Image image(1, 1);
    EXPECT_FALSE(engine::WritePng(image, "/nonexistent-dir/shot.png"));
}
