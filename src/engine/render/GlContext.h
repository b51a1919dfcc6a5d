#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which flavour of context the window asks for.
enum class GlApi {
    Core33,  // desktop OpenGL 3.3 core profile
    Es30,    // OpenGL ES 3.0, as on phones (Mesa provides it on the desktop too)
};

// Everything that differs between the two APIs, in one place: the context attributes asked
// of SDL and the first lines of every shader. Past those, the renderer's calls and shader
// bodies are shared: the GL code includes <GLES3/gl3.h> and no other GL header, so a call or
// enum that ES 3.0 lacks does not compile, and what ES 3.0 has GL 3.3 core has too. libGL
// exports every entry point, so the desktop build links it for both.
class GlContext {
public:
    // ES when the caller asks for it (--gles) or $CS_GLES is set to anything but "" or "0".
    static GlApi Choose(bool esRequested);
    // Sets SDL's context attributes for the API; call after SDL video is up and before the
    // window is created.
    static void RequestAttributes(GlApi api);
    // The "#version" line, and for ES the default precisions; goes before each shader body.
    static std::string_view ShaderPrelude(GlApi api);
    // "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
    static std::string_view Name(GlApi api);
    // The current context's GL_VERSION string ("OpenGL ES 3.2 Mesa ..."); empty without one.
    static std::string CurrentVersion();
    // The current context's GL_RENDERER string, the graphics device's name; empty without one.
    static std::string CurrentRenderer();
};

}  // namespace engine
