/*
 * Writes the static screen state: a resize leaves the dpi as it was, while a reset restores that
 * too.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    fullScreen_ = fullScreen;
}

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    dpi_ = 96.0f;
    fullScreen_ = false;
}

}  // namespace engine
