#pragma once

#include <filesystem>

namespace engine {

// Saves the next frame the running engine draws as a PNG.
class Screenshot {
public:
    // false when the engine has no render system; whether the file was written is known
    // after the frame (RenderSystem::lastCaptureWritten).
    static bool CaptureScreenshot(std::filesystem::path pngPath);
};

}  // namespace engine
