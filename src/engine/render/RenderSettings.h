#pragma once

#include <memory>
#include <optional>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FogMode { Linear, Exponential };

// Scene-wide lighting, sky, shadows and fog. Scenes set it when they are built; Reset gives
// the defaults (a flat sky colour, one ambient colour, no shadows, no fog).
class RenderSettings {
public:
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    // Ambient light of surfaces facing down, when it differs from ambientLight; lit surfaces
    // blend between the two by how far they face up.
    static inline std::optional<Color> ambientGroundLight;
    // Cleared to where a camera clears to the sky.
    static inline Color skyColor{0.52f, 0.70f, 0.90f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    static inline float fogStartDistance = 50.0f;
    static inline float fogEndDistance = 400.0f;
    static inline float fogDensity = 0.01f;
    // A sky gradient behind perspective views that clear to the sky: skyColor at the
    // zenith, skyHorizonColor at the horizon, skyGroundColor below it, and the sun's disc
    // and glow where the light comes from.
    static inline bool skyGradient = false;
    static inline Color skyHorizonColor{0.78f, 0.85f, 0.92f, 1.0f};
    static inline Color skyGroundColor{0.45f, 0.45f, 0.42f, 1.0f};
    static inline Color sunColor{1.0f, 0.95f, 0.8f, 1.0f};
    // Sun shadows: a square this many metres wide in front of the main camera gets shadows
    // of the renderers that cast them (0: no shadows), on a depth map of shadowMapSize texels.
    static inline float shadowDistance = 0.0f;
    static inline int shadowMapSize = 1024;
    // How much of the sun a full shadow takes away (1: all of it).
    static inline float shadowStrength = 0.7f;
    // Perspective views get their edges smoothed before the flat views (the HUD) go on top.
    static inline bool smoothEdges = false;
    // What shiny surfaces without a "_Cube" of their own reflect: the surroundings from below
    // (v = 0) to above (v = 1). None reflects white.
    static inline std::shared_ptr<Texture> environment;

    static void Reset() {
        ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
        ambientGroundLight.reset();
        skyColor = {0.52f, 0.70f, 0.90f, 1.0f};
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.7f, 0.75f, 0.8f, 1.0f};
        fogStartDistance = 50.0f;
        fogEndDistance = 400.0f;
        fogDensity = 0.01f;
        skyGradient = false;
        skyHorizonColor = {0.78f, 0.85f, 0.92f, 1.0f};
        skyGroundColor = {0.45f, 0.45f, 0.42f, 1.0f};
        sunColor = {1.0f, 0.95f, 0.8f, 1.0f};
        shadowDistance = 0.0f;
        shadowMapSize = 1024;
        shadowStrength = 0.7f;
        smoothEdges = false;
        environment.reset();
    }
};

}  // namespace engine
