#pragma once

// What a window test running the game in its own process reads off the window: the capture
// seen as the screen shows it, and mouse presses pushed into SDL's queue as a player's arrive.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlLibrary.h"

namespace screen_capture {

// A window capture read with x from the left and y from the top.
struct ScreenCapture {
    engine::Image image;

    engine::Color At(int x, int y) const { return image.GetPixel(x, image.height() - 1 - y); }
    // Share of the pixels of a rectangle that pass a test.
    double Share(int x0, int y0, int x1, int y1,
                 const std::function<bool(engine::Color)>& test) const {
        int hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                hits += test(At(x, y)) ? 1 : 0;
            }
        }
        return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
    }
};

// The next frame (run by `frame`) captured and kept as dir/name, and copied to the folder
// $CS_KEEP_SHOTS names, when set, to look at.
inline ScreenCapture CaptureNextFrame(engine::RenderSystem& render,
                                      const std::function<void()>& frame,
                                      const std::filesystem::path& dir, const std::string& name) {
    render.RequestCapture();
    frame();
    ScreenCapture shot{render.lastCapture()};
    engine::WritePng(shot.image, (dir / name).string());
    if (const char* keep = std::getenv("CS_KEEP_SHOTS")) {
        std::filesystem::copy_file(dir / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return shot;
}

inline void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A press and its release in the same frame.
inline void Click(int x, int y) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
}

}  // namespace screen_capture
