/*
 * Holds the fixed table of shaders and finds entries by exact, case-sensitive name. The table is
 * built on first use and is never changed, so the returned pointers stay valid while the program
 * runs and belong to the table, not the caller.
 */
#include "engine/render/Shader.h"

#include <array>

namespace engine {

namespace {
const std::array<Shader, 14>& Shaders() {
    // The size must equal the number of rows, since Shader has no default constructor to fill a
    // gap. Decal's queue of 2010 sorts it after the 2000 shaders and before the 3000 ones.
    static const std::array<Shader, 14> shaders = {
        Shader("Standard", true, 2000, ShaderEffect::None, false),
        Shader("Unlit", false, 2000, ShaderEffect::None, false),
        Shader("Transparent", true, 3000, ShaderEffect::None, false),
        Shader("Unlit/Transparent", false, 3000, ShaderEffect::None, false),
        Shader("Text", false, 3000, ShaderEffect::None, true),
        Shader("Sprite", false, 3000, ShaderEffect::None, true),
        Shader("Particles", false, 3000, ShaderEffect::None, true),
        Shader("Trail", false, 3000, ShaderEffect::None, true),
        Shader("UI/Gauge", false, 3000, ShaderEffect::FillProgress, true),
        Shader("UI/StatBar", false, 3000, ShaderEffect::FillCutoff, true),
        Shader("UI/Shine", false, 3000, ShaderEffect::Sweep, true),
        Shader("Decal", true, 2010, ShaderEffect::None, false, true, true),
        Shader("Backdrop", false, 2000, ShaderEffect::None, false, false),
        Shader("Standard/TwoSided", true, 2000, ShaderEffect::None, true),
    };
    return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Shaders()) {
        if (s.name() == name) {
            return &s;
        }
    }
    return nullptr;
}

const Shader* Shader::Default() {
    // Relies on "Standard" staying the first row.
    return &Shaders()[0];
}

}  // namespace engine
