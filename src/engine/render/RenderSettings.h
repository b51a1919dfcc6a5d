#pragma once

#include "engine/render/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential };

// Scene-wide lighting and fog. Scenes set it when they are built; Reset gives the defaults.
class RenderSettings {
public:
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    // Cleared to where a camera clears to the sky.
    static inline Color skyColor{0.52f, 0.70f, 0.90f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    static inline float fogStartDistance = 50.0f;
    static inline float fogEndDistance = 400.0f;
    static inline float fogDensity = 0.01f;

    static void Reset() {
        ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
        skyColor = {0.52f, 0.70f, 0.90f, 1.0f};
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.7f, 0.75f, 0.8f, 1.0f};
        fogStartDistance = 50.0f;
        fogEndDistance = 400.0f;
        fogDensity = 0.01f;
    }
};

}  // namespace engine
