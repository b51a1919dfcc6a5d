/*
 * Decides between desktop OpenGL 3.3 core and OpenGL ES 3.0 and holds what differs between them.
 * The result of Choose goes to RequestAttributes before the window exists, and the same value must
 * later pick the shader prelude, since a shader's version line has to suit the context.
 */
#include "engine/render/GlContext.h"
#include "engine/sdl/SdlLibrary.h"

#include <cstdlib>

#include <GLES3/gl3.h>

namespace engine {

GlApi GlContext::Choose(bool esRequested) {
    if (esRequested) {
        return GlApi::Es30;
    }
    const char* env = std::getenv("CS_GLES");
    // Unset, empty and "0" all mean desktop GL; any other text selects ES, even "no".
    const bool esFromEnvironment = env != nullptr && *env != '\0' && std::string_view(env) != "0";
    return esFromEnvironment ? GlApi::Es30 : GlApi::Core33;
}

void GlContext::RequestAttributes(GlApi api) {
    const bool es = api == GlApi::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
}

std::string_view GlContext::ShaderPrelude(GlApi api) {
    // Full precision in both stages, so both APIs compute the same pixels; ES 3.0 requires
    // highp in fragment shaders.
    return api == GlApi::Es30 ? "#version 300 es\n"
                                "precision highp float;\n"
                                "precision highp int;\n"
                              : "#version 330 core\n";
}

std::string_view GlContext::Name(GlApi api) {
    return api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

namespace {
// glGetString needs a current context and can return null, so both cases end as an empty string.
std::string CurrentString(GLenum name) {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}
}  // namespace

std::string GlContext::CurrentVersion() {
    return CurrentString(GL_VERSION);
}

std::string GlContext::CurrentRenderer() {
    return CurrentString(GL_RENDERER);
}

}  // namespace engine
