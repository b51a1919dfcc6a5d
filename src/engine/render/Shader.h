#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a shader does with a material's properties beyond colour and main texture.
enum class ShaderEffect {
    None,
    // Drawn only where the horizontal texture coordinate is at most "_Progress" (bar gauges).
    FillProgress,
    // Drawn only where the horizontal texture coordinate is at most "_Cutoff" (stat bars).
    FillCutoff,
    // A light band sweeping across at "_Progress" (menu item shine).
    Sweep,
};

// A shader by name. Every shader reads "_Color", "_MainTex" with its offset and scale,
// "_Amp" (brightness gain, 1 normal) and "_Grayscale" (0 colour, 1 gray).
class Shader {
public:
    // The known shaders: "Standard" (lit; "_Specular" adds highlights and the reflection of
    // "_Cube", a picture of the surroundings from below to above), "Unlit", "Transparent"
    // (lit, blended), "Unlit/Transparent", "Decal" (lit, drawn over the surface it lies on),
    // "Backdrop" (unlit and out of the fog: far scenery), "Standard/TwoSided" (lit leaves and
    // flags), and the blended two-sided "Text", "Sprite", "Particles", "Trail", "UI/Gauge",
    // "UI/StatBar", "UI/Shine". Unknown names give none.
    static const Shader* Find(std::string_view name);
    // "Standard".
    static const Shader* Default();

    const std::string& name() const { return name_; }
    bool lit() const { return lit_; }
    // Default render queue of materials made with it (3000 for blended shaders, else 2000).
    int renderQueue() const { return renderQueue_; }
    ShaderEffect effect() const { return effect_; }
    // Draws both sides of each triangle (flat pictures, strips and billboards).
    bool twoSided() const { return twoSided_; }
    // Scene fog tints it with distance.
    bool fogged() const { return fogged_; }
    // Drawn pulled towards the camera so that it wins over the surface it lies on.
    bool decal() const { return decal_; }

    Shader(std::string name, bool lit, int renderQueue, ShaderEffect effect, bool twoSided,
           bool fogged = true, bool decal = false)
        : name_(std::move(name)),
          lit_(lit),
          renderQueue_(renderQueue),
          effect_(effect),
          twoSided_(twoSided),
          fogged_(fogged),
          decal_(decal) {}

private:
    std::string name_;
    bool lit_;
    int renderQueue_;
    ShaderEffect effect_;
    bool twoSided_;
    bool fogged_;
    bool decal_;
};

}  // namespace engine
