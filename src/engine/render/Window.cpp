/*
 * Opens an SDL window with an OpenGL context and keeps Screen, DeviceInfo and the input source in
 * step with its size. The constructor goes from subsystems through the driver check and attributes
 * to window and context; a step that fails after video has started releases what was made before
 * throwing, because the destructor does not run for a half-built object. UpdateScreen publishes
 * the sizes after construction, on a resize, on a full-screen change and when an input source is
 * set.
 */
#include "engine/render/Window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlInputSource.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL's drivers that draw nowhere, unless asked for by name through SDL_VIDEODRIVER.
bool ShowsWindows(const std::string& driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && driver == asked) {
        return true;
    }
    return driver != "offscreen" && driver != "dummy";
}

// Lists the display variables that are set and not empty, for the error message, such as
// "WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0".
std::string DisplayName() {
    std::string names;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            names += (names.empty() ? "" : " and ") + std::string(variable) + "=" + value;
        }
    }
    return names.empty() ? "no display" : names;
}
}  // namespace

// Reads the environment only and connects to nothing, so the constructor can still throw after
// this returns true. An empty variable counts as unset.
bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

Window::Window(WindowSettings settings) : fullScreen_(settings.fullScreen) {
    // Touches arrive as fingers; SDL must not also turn them into mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction: mouse clicks must not also arrive as fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail("SDL video");
    }
    // When the display named in the environment does not answer, SDL settles for a driver that
    // shows nothing; a window there would run unseen and never be closed.
    const char* current = SDL_GetCurrentVideoDriver();
    if (const std::string driver = current != nullptr ? current : ""; !ShowsWindows(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no usable display: " + DisplayName() + " does not answer (SDL " +
                                 "fell back to its " + driver + " video driver)");
    }
    // A missing game-controller subsystem only costs the gamepad.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    api_ = GlContext::Choose(settings.gles);
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before both.
    GlContext::RequestAttributes(api_);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed, the drawable can have more pixels than the window has units;
    // UpdateScreen works out the ratio.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullScreen) {
        // The desktop variant keeps the display's current mode, so the window covers the desktop
        // instead of taking the width and height from the settings.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        Fail("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        Fail("cannot create an " + std::string(GlContext::Name(api_)) + " context");
    }
    // The version and renderer queries and the swap interval below act on the current context, so
    // this comes first.
    SDL_GL_MakeCurrent(window_, context_);
    glVersion_ = GlContext::CurrentVersion();
    DeviceInfo::SetGraphicsDeviceName(GlContext::CurrentRenderer());
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // No input source is set yet, so this publishes only the screen values; SetInputSource calls
    // it again to pass on the scale.
    UpdateScreen();
}

Window::~Window() {
    // The context goes before the window it was made for, and the subsystems last.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void Window::UpdateScreen() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetResolution(w, h, fullScreen_);
    DeviceInfo::SetScreenSize(w, h);
    float dpi = 0.0f;
    // When SDL cannot tell the DPI, the earlier value is left as it is.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (input_ != nullptr) {
        // Mouse positions come in window units but the screen is measured in pixels: a 1280-wide
        // window with a 2560-pixel drawable gives 2. A zero size falls back to 1 to avoid dividing
        // by it.
        input_->SetWindowScale(ww > 0 ? static_cast<float>(w) / ww : 1.0f,
                               wh > 0 ? static_cast<float>(h) / wh : 1.0f);
    }
}

void Window::SetInputSource(SdlInputSource* source) {
    input_ = source;
    UpdateScreen();
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Runs before the event is handed on, so the source already has the new scale when it
            // sees the resize.
            UpdateScreen();
        }
        // The source gets each polled event, quit and window events included, and must ignore
        // those it has no use for.
        if (input_ != nullptr) {
            input_->HandleEvent(e);
        }
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetFullScreen(bool fullScreen) {
    // Set before UpdateScreen, which passes this flag on to Screen.
    fullScreen_ = fullScreen;
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreen();
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
