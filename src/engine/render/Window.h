#pragma once

#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/GlContext.h"

struct SDL_Window;

namespace engine {

class SdlInputSource;

struct WindowSettings {
    std::string title = "Circuit Seasons";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool vsync = true;
    // OpenGL ES 3.0 instead of GL 3.3 core (as does $CS_GLES; see GlContext).
    bool gles = false;
};

// The desktop window with its OpenGL 3.3 core or OpenGL ES 3.0 context. As an engine system it
// pumps the window's events at the start of every frame: input events go to the SDL input source
// (add the window before the input system so they arrive in the same frame), a resize
// updates Screen and the device's screen size, closing the window asks the application to
// quit. The context's renderer string becomes the device's graphics device name.
class Window : public EngineSystem {
public:
    // Throws std::runtime_error with SDL's reason when no window or context can be made,
    // and when the display does not answer (SDL would fall back to drawing nowhere).
    explicit Window(WindowSettings settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a display server is named in the environment (X11 or Wayland).
    static bool DisplayAvailable();

    // The source fed with input events; may be null. Not owned.
    void SetInputSource(SdlInputSource* source);

    void BeginFrame() override { PumpEvents(); }
    void PumpEvents();
    void SwapBuffers();
    void SetFullScreen(bool fullScreen);
    void SetTitle(const std::string& title);

    SDL_Window* handle() const { return window_; }
    GlApi api() const { return api_; }
    // The context's GL_VERSION string ("4.5 (Core Profile) Mesa ...", "OpenGL ES 3.2 ...").
    const std::string& glVersion() const { return glVersion_; }

private:
    void UpdateScreen();

    GlApi api_ = GlApi::Core33;
    std::string glVersion_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    SdlInputSource* input_ = nullptr;
    bool fullScreen_ = false;
};

}  // namespace engine
