#include "engine/sdl/SdlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// Why SDL is not open, for SDL_GetError.
std::string& Reason() {
    static std::string reason;
    return reason;
}

// What a call does without SDL: returns nothing, zero or null.
template <class F>
struct Unopened;
template <class R, class... Args>
struct Unopened<R (*)(Args...)> {
    static R Call(Args...) { return R(); }
};

int RefuseInit(Uint32) {
    return -1;
}

const char* ReasonText() {
    return Reason().c_str();
}

}  // namespace

const SdlLibrary& SdlLibrary::Get() {
    static const SdlLibrary library;
    return library;
}

SdlLibrary::SdlLibrary() {
    // Never closed: SDL's own exit handlers may run after any destructor here.
    library_ = SharedLibrary::Open(kSoname, &problem_).release();
    if (const SharedLibrary* library = library_) {
#define CS_SDL_LOAD(name)                                                   \
    name = reinterpret_cast<decltype(name)>(library->Symbol("SDL_" #name)); \
    if (name == nullptr && problem_.empty()) {                              \
        problem_ = std::string(kSoname) + " has no SDL_" #name;             \
    }
        CS_SDL_FUNCTIONS(CS_SDL_LOAD)
#undef CS_SDL_LOAD
    }
    if (problem_.empty()) {
        return;
    }
    Reason() = "SDL2 cannot be opened: " + problem_;
#define CS_SDL_UNOPENED(name) name = &Unopened<decltype(name)>::Call;
    CS_SDL_FUNCTIONS(CS_SDL_UNOPENED)
#undef CS_SDL_UNOPENED
    InitSubSystem = &RefuseInit;
    GetError = &ReasonText;
}

}  // namespace engine
