#pragma once

#include <string>

#include "engine/render/GlContext.h"

namespace engine {

// The GLSL of the GL backend's programs, written once for both GL 3.3 core and OpenGL ES 3.0:
// only features both have, precision given where ES needs it. Each source is the body after
// the version line and precisions, which GlslSource puts in front.
struct GlShaders {
    // Flat surfaces, HUD and menus: texture, colour, Lambert light, the shaders' named
    // effects, fog and text.
    static const char* const kBasicVertex;
    static const char* const kBasicFragment;
    // Lit world surfaces: a sky and ground ambient, the sun with its shadow map, highlights
    // and a reflection of the surroundings where the material asks for them, fog.
    static const char* const kWorldVertex;
    static const char* const kWorldFragment;
    // The sky gradient with the sun, drawn behind everything opaque.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // Depth only, for the shadow map.
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    // The edge smoothing pass over the finished frame.
    static const char* const kSmoothVertex;
    static const char* const kSmoothFragment;

    // The version line and precisions of the API, then the body.
    static std::string GlslSource(GlApi api, const char* body);
};

}  // namespace engine
