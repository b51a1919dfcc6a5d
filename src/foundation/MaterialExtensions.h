#pragma once

namespace engine {
class Material;
}

// Colour helpers for materials.
class MaterialExtensions {
public:
    // Sets the alpha of the main colour, keeping red, green and blue. Nothing happens when
    // there is no material or it has no main colour.
    static void SetAlpha(engine::Material* material, float alpha);
};
