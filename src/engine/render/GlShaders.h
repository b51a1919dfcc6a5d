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
    // Lit world surfaces: a sky and ground ambient, the sun with its shadow map, fog; with
    // kShinyDefine also highlights and a reflection of the surroundings.
    static const char* const kWorldVertex;
    static const char* const kWorldFragment;
    // The sky gradient with the sun, drawn behind everything opaque.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // Depth only, for the shadow map.
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    // The edge smoothing pass that puts the frame texture onto the window.
    static const char* const kSmoothVertex;
    static const char* const kSmoothFragment;

    // Put in front of the world program's sources for surfaces with highlights.
    static const char* const kShinyDefine;
    // FogFactor(mode, params, distance), put in front of the vertex stages that fog.
    static const char* const kFogFunction;

    // The version line and precisions of the API, the defines, then the body.
    static std::string GlslSource(GlApi api, const char* body, const char* defines = "");
};

}  // namespace engine
