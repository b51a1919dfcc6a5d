#pragma once

// The game run in a window under the virtual X server, and its screenshots read back as a
// person would look at them: pixel colours, shares of a rectangle that pass a test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/display/TestDisplay.h"
#include "support/GameProcess.h"

namespace window_test {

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

inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

inline bool ReadShot(const std::filesystem::path& path, Shot& shot) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    if (png.size() < 8 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') {
        return false;
    }
    std::vector<uint8_t> idat;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") {
            shot.width = static_cast<int>(U32(png, at + 8));
            shot.height = static_cast<int>(U32(png, at + 12));
        } else if (type == "IDAT") {
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    const size_t row = 1 + static_cast<size_t>(shot.width) * 4;
    std::vector<uint8_t> raw(row * shot.height);
    uLongf size = raw.size();
    if (shot.width <= 0 || uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK ||
        size != raw.size()) {
        return false;
    }
    for (int y = 0; y < shot.height; ++y) {
        if (raw[y * row] != 0) {
            return false;
        }
        shot.rgba.insert(shot.rgba.end(), raw.begin() + static_cast<long>(y * row + 1),
                         raw.begin() + static_cast<long>((y + 1) * row));
    }
    return true;
}

// Asphalt: a colourless grey, darker than the lines on it.
inline bool Road(Rgb c) {
    return c.Max() - c.Min() < 0.08f && c.Max() > 0.12f && c.Max() < 0.6f;
}
// Tyre rubber: near black and colourless.
inline bool Tyre(Rgb c) {
    return c.Max() < 0.2f && c.Max() - c.Min() < 0.06f;
}
// A traffic cone's orange.
inline bool Cone(Rgb c) {
    return c.r > 0.75f && c.g > 0.25f && c.g < 0.6f && c.b < 0.25f;
}
// Foliage: a darker green than the sunlit grass.
inline bool Foliage(Rgb c) {
    return c.g > c.r + 0.05f && c.g > c.b + 0.05f && c.Max() < 0.45f;
}
// Paint, glass and chrome: bright or strongly coloured, unlike asphalt, grass or sky.
inline bool CarLike(Rgb c) {
    const bool sky = c.b > 0.8f && c.r < 0.6f;
    return !sky && (c.Max() > 0.55f || c.Max() - c.Min() > 0.3f);
}
inline bool White(Rgb c) {
    return c.Min() > 0.85f;
}
// The ghost's ice blue over asphalt: a light grey with a blue cast, unlike the opponents'
// saturated paint.
inline bool GhostOverRoad(Rgb c) {
    return c.b - c.r > 0.04f && c.b - c.r < 0.3f && c.r > 0.28f && c.b < 0.9f;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_display::Usable()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // No sound card on a test machine; SDL's dummy driver keeps the mixer running.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/cs-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }

    // Runs a race in the window with the keys given and reads the screenshot it ends with.
    Shot Race(const std::string& script, double after) {
        const std::filesystem::path png = dir_ / "shot.png";
        const CommandResult r =
            RunGame("--seed 1 --data-dir '" + dir_.string() + "' " + script + " --screenshot '" +
                    png.string() + "' --screenshot-after " + std::to_string(after));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        out_ = r.out;
        Shot shot;
        EXPECT_TRUE(ReadShot(png, shot)) << r.out;
        return shot;
    }

    // The top speed the game's summary line gives for the player; -1 without one.
    int TopSpeed() const {
        const std::string key = "player top speed ";
        const size_t at = out_.find(key);
        return at == std::string::npos ? -1 : std::atoi(out_.c_str() + at + key.size());
    }

    std::filesystem::path dir_;
    std::string out_;
};

}  // namespace window_test
