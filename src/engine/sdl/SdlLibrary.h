#pragma once

#include <string>

#include <SDL.h>

namespace engine {

class SharedLibrary;

// SDL, opened from libSDL2 at the first call of one of its functions, so a run that opens no
// window, sound device or key table never maps SDL and the forty-odd libraries it pulls in
// (about 5 MB of a headless race's memory).
//
// Include this header instead of <SDL.h>. Each SDL function the game calls is a macro for its
// pointer here, so calls read as SDL's own; one not listed fails to link, and belongs in the
// list. When SDL cannot be opened, every call fails the way SDL reports failure: starting a
// subsystem returns -1, making a window or context returns null, and SDL_GetError says why.
class SdlLibrary {
public:
#define CS_SDL_FUNCTIONS(X)      \
    X(CloseAudioDevice)          \
    X(CreateWindow)              \
    X(DestroyWindow)             \
    X(GL_CreateContext)          \
    X(GL_DeleteContext)          \
    X(GL_GetCurrentContext)      \
    X(GL_GetDrawableSize)        \
    X(GL_MakeCurrent)            \
    X(GL_SetAttribute)           \
    X(GL_SetSwapInterval)        \
    X(GL_SwapWindow)             \
    X(GameControllerClose)       \
    X(GameControllerGetAxis)     \
    X(GameControllerGetButton)   \
    X(GameControllerGetJoystick) \
    X(GameControllerOpen)        \
    X(GetCurrentVideoDriver)     \
    X(GetDisplayDPI)             \
    X(GetError)                  \
    X(GetKeyFromScancode)        \
    X(GetQueuedAudioSize)        \
    X(GetScancodeFromName)       \
    X(GetWindowDisplayIndex)     \
    X(GetWindowSize)             \
    X(InitSubSystem)             \
    X(JoystickInstanceID)        \
    X(OpenAudioDevice)           \
    X(PauseAudioDevice)          \
    X(PollEvent)                 \
    X(PushEvent)                 \
    X(QueueAudio)                \
    X(QuitSubSystem)             \
    X(SetHint)                   \
    X(SetWindowFullscreen)       \
    X(SetWindowSize)             \
    X(SetWindowTitle)

#define CS_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    CS_SDL_FUNCTIONS(CS_SDL_POINTER)
#undef CS_SDL_POINTER

    // The library's soname: SDL keeps it for every 2.x release.
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";

    // Opened on the first call; the functions stay for the rest of the process.
    static const SdlLibrary& Get();
    // Empty when SDL is open, else why it is not.
    const std::string& problem() const {
        return problem_;
    }

private:
    SdlLibrary();
    const SharedLibrary* library_ = nullptr;
    std::string problem_;
};

}  // namespace engine

#define CS_SDL_CALL(name) (::engine::SdlLibrary::Get().name)
#define SDL_CloseAudioDevice CS_SDL_CALL(CloseAudioDevice)
#define SDL_CreateWindow CS_SDL_CALL(CreateWindow)
#define SDL_DestroyWindow CS_SDL_CALL(DestroyWindow)
#define SDL_GL_CreateContext CS_SDL_CALL(GL_CreateContext)
#define SDL_GL_DeleteContext CS_SDL_CALL(GL_DeleteContext)
#define SDL_GL_GetCurrentContext CS_SDL_CALL(GL_GetCurrentContext)
#define SDL_GL_GetDrawableSize CS_SDL_CALL(GL_GetDrawableSize)
#define SDL_GL_MakeCurrent CS_SDL_CALL(GL_MakeCurrent)
#define SDL_GL_SetAttribute CS_SDL_CALL(GL_SetAttribute)
#define SDL_GL_SetSwapInterval CS_SDL_CALL(GL_SetSwapInterval)
#define SDL_GL_SwapWindow CS_SDL_CALL(GL_SwapWindow)
#define SDL_GameControllerClose CS_SDL_CALL(GameControllerClose)
#define SDL_GameControllerGetAxis CS_SDL_CALL(GameControllerGetAxis)
#define SDL_GameControllerGetButton CS_SDL_CALL(GameControllerGetButton)
#define SDL_GameControllerGetJoystick CS_SDL_CALL(GameControllerGetJoystick)
#define SDL_GameControllerOpen CS_SDL_CALL(GameControllerOpen)
#define SDL_GetCurrentVideoDriver CS_SDL_CALL(GetCurrentVideoDriver)
#define SDL_GetDisplayDPI CS_SDL_CALL(GetDisplayDPI)
#define SDL_GetError CS_SDL_CALL(GetError)
#define SDL_GetKeyFromScancode CS_SDL_CALL(GetKeyFromScancode)
#define SDL_GetQueuedAudioSize CS_SDL_CALL(GetQueuedAudioSize)
#define SDL_GetScancodeFromName CS_SDL_CALL(GetScancodeFromName)
#define SDL_GetWindowDisplayIndex CS_SDL_CALL(GetWindowDisplayIndex)
#define SDL_GetWindowSize CS_SDL_CALL(GetWindowSize)
#define SDL_InitSubSystem CS_SDL_CALL(InitSubSystem)
#define SDL_JoystickInstanceID CS_SDL_CALL(JoystickInstanceID)
#define SDL_OpenAudioDevice CS_SDL_CALL(OpenAudioDevice)
#define SDL_PauseAudioDevice CS_SDL_CALL(PauseAudioDevice)
#define SDL_PollEvent CS_SDL_CALL(PollEvent)
#define SDL_PushEvent CS_SDL_CALL(PushEvent)
#define SDL_QueueAudio CS_SDL_CALL(QueueAudio)
#define SDL_QuitSubSystem CS_SDL_CALL(QuitSubSystem)
#define SDL_SetHint CS_SDL_CALL(SetHint)
#define SDL_SetWindowFullscreen CS_SDL_CALL(SetWindowFullscreen)
#define SDL_SetWindowSize CS_SDL_CALL(SetWindowSize)
#define SDL_SetWindowTitle CS_SDL_CALL(SetWindowTitle)
